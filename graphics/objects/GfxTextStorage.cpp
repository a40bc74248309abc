// How CGfxText is loaded and saved.

#include "graphics/objects/Fields.h"
#include "graphics/objects/GfxRole.h"
#include "graphics/objects/GfxText.h"

namespace {

constexpr char kText[] = "TEXT";
constexpr FieldKey kFont{.node = "TxtStyl"};
constexpr FieldKey kSeparators{"SepPic", "Separators"};

// "TxtData", "TxtData1", "TxtData2" ...
CFieldReader OldItem(const CFieldReader& in, int index) {
    const QByteArray name = "TxtData" + (index ? QByteArray::number(index) : QByteArray());
    return in.Child({.node = name.constData()});
}

bool IsRun(const std::unique_ptr<CGfxTextItem>& item) {
    return item->GetKind() == GfxTextItemKind::TextRun;
}

} // namespace

void CGfxText::TextFields(const auto& fields, auto& text) {
    fields.Optional({"StrAlgn", "FontAlign"}, text.m_align);
    fields.Optional({"RLo", "TxtRLOrder"}, text.m_rightToLeft);
}

void CGfxText::ScrollFields(const auto& fields, auto& text) {
    // A page written by hand may leave the speed out; the crawl then moves as a new one does.
    fields.Always({"crSpeed", "CrRoSpeed"}, text.m_speed, kDefaultSpeed);
    fields.Always({"crOff", "CrRoOff"}, text.m_spacing, fields.IsXml() ? 0 : 1);
    fields.Always({"crLoop", "CrRoLoop"}, text.m_loop);
}

void CGfxText::Load(const CFieldReader& in) {
    CGfxObject::Load(in);
    QString stored;
    in.Content(kText, stored);
    in.Nested(kFont, m_font);
    TextFields(in, *this);
    ScrollFields(in, *this);
    m_source.Load(in);
    in.Nested(kSeparators, m_separators);

    m_items.clear();
    if (!in.IsXml() && !in.Child(kFont).Exists())
        LoadOldItems(in);
    m_text = stored.isEmpty() ? JoinItemTexts() : stored;
    if (IsDesignerRole())
        LimitRunsForEditor();

    if (const auto external = m_source.ReadAfterLoad(in.Folder()))
        SetText(*external);
    else if (!m_source.IsExternal() && !stored.isEmpty())
        SetText(stored);
    else
        LayoutItems();
    ClearDirty();
}

// Old files store the items, each with its style, in place of a font and a text with markup.
void CGfxText::LoadOldItems(const CFieldReader& in) {
    for (int index = 0; OldItem(in, index).Exists(); ++index) {
        const CFieldReader stored = OldItem(in, index);
        auto item = CGfxTextItem::Create(stored.Get(kGfxTypeKey, GfxTextItemKind::TextRun));
        if (!item || item->GetKind() == GfxTextItemKind::Command)
            continue;
        item->Load(stored);
        m_items.push_back(std::move(item));
    }
    if (!m_items.empty())
        m_items.back()->SetEndsLine(false);
    AdoptStyleOfFirstRun();
}

void CGfxText::AdoptStyleOfFirstRun() {
    if (const auto run = std::ranges::find_if(m_items, IsRun); run != m_items.end()) {
        m_font = (*run)->GetFont();
        CopyStyle(**run);
    }
}

// Only what is shown is cut; the text keeps its length and is saved whole.
void CGfxText::LimitRunsForEditor() {
    constexpr int kMaxShownLength = 2048;
    int shown = 0;
    for (size_t index = 0; index < m_items.size(); ++index) {
        if (!IsRun(m_items[index]))
            continue;
        CGfxTextItem& run = *m_items[index];
        if (index > 0 && shown + run.GetTextLength() > kMaxShownLength) {
            run.SetText(run.GetText().left(std::max(kMaxShownLength - shown, 0)));
            m_items.resize(index + 1);
        }
        shown += run.GetTextLength();
    }
}

void CGfxText::Save(const CFieldWriter& out) const {
    CGfxObject::Save(out);
    out.Nested(kFont, m_font);
    if (!m_source.IsExternal())
        out.Content(kText, m_text);
    TextFields(out, *this);
    if (GetType() == GfxObjectType::Crawl || GetType() == GfxObjectType::Roll)
        ScrollFields(out, *this);
    m_source.Save(out);
    if (m_separators.GetCount() > 0)
        out.Nested(kSeparators, m_separators);
}
