#include "graphics/objects/GfxTimeline.h"

#include "common/foundation/Bytes.h"
#include "common/foundation/NumberText.h"
#include "common/foundation/StorageNode.h"
#include "common/foundation/XmlNode.h"
#include "graphics/objects/Fields.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <span>

namespace {

constexpr FieldKey kDuration{"Dur", "Dur"};
constexpr char kTransform[] = "Trs";
constexpr char kOrigin[] = "Org";
constexpr char kKeyElement[] = "Key";

// A block of floats in stream storage, numbers between blanks in XML. What is missing is 0.
void ReadFloats(const CFieldReader& in, const char* name, std::span<float> values) {
    std::vector<double> numbers(values.size());
    if (in.IsXml()) {
        SplitDoubles(numbers, in.Element()->GetAttribute(name), u' ');
    } else {
        const QByteArray block = in.Node()->GetBlob(name);
        CByteReader reader(block);
        std::ranges::generate(numbers, [&] { return reader.ReadFloat(); });
    }
    std::ranges::transform(numbers, values.begin(), [](double number) {
        return std::abs(number) <= std::numeric_limits<float>::max() ? static_cast<float>(number) : 0.f;
    });
}

void WriteFloats(const CFieldWriter& out, const char* name, std::span<const float> values) {
    if (out.IsXml()) {
        QStringList numbers;
        for (const float value : values)
            numbers << FormatDoubleInvariant(value, 0, 2);
        out.Element()->SetAttribute(name, numbers.join(u' '));
    } else {
        CByteWriter block;
        for (const float value : values)
            block.WriteFloat(value);
        out.Node()->PutBlob(name, block.GetBytes());
    }
}

GfxPointF PageOffset(const GfxTransform& transform) {
    return {transform[kMoveX], -transform[kMoveY]};
}

} // namespace

uint32_t CGfxTimeline::GetTotalDuration() const {
    uint64_t total = 0;
    for (const GfxTimelineKey& key : keys)
        total += key.duration;
    return static_cast<uint32_t>(std::min<uint64_t>(total, UINT32_MAX));
}

GfxPointF CGfxTimeline::GetOffsetAt(double time) const {
    GfxPointF from;
    if (time > 0)
        return from;
    double remaining = -time;
    for (const GfxTimelineKey& key : keys) {
        const GfxPointF to = PageOffset(key.transform);
        if (remaining <= key.duration) {
            const float fraction = key.duration ? static_cast<float>(remaining / key.duration) : 1;
            return {std::lerp(from.x, to.x, fraction), std::lerp(from.y, to.y, fraction)};
        }
        remaining -= key.duration;
        from = to;
    }
    return from;
}

void CGfxTimeline::Load(const CFieldReader& in) {
    keys.clear();
    for (const CFieldReader& stored : in.List("", kKeyElement)) {
        GfxTimelineKey& key = keys.emplace_back();
        stored.Always(kDuration, key.duration);
        ReadFloats(stored, kTransform, key.transform);
        ReadFloats(stored, kOrigin, key.origin);
    }
}

void CGfxTimeline::Save(const CFieldWriter& out) const {
    for (size_t index = 0; index < keys.size(); ++index) {
        const GfxTimelineKey& key = keys[index];
        const CFieldWriter stored = out.ListEntry("", index, kKeyElement);
        stored.Always(kDuration, key.duration);
        WriteFloats(stored, kTransform, key.transform);
        if (!out.IsXml() || key.origin != GfxTimelineKey{}.origin)
            WriteFloats(stored, kOrigin, key.origin);
    }
}

GfxPointF CGfxTimelineEvaluator::GetKeyPosition(int index) const {
    return index >= 0 && index < GetKeyCount() ? PageOffset(m_timeline->keys[index].transform) : GfxPointF{};
}
