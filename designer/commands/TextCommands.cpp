#include "designer/commands/CommandWork.h"
#include "graphics/objects/GfxParagraf.h"
#include "graphics/objects/GfxScrollText.h"
#include "graphics/objects/GfxTextClock.h"
#include "graphics/objects/GfxTimer.h"

namespace {

using Commands::Assign;
using Commands::EditSelected;

bool ApplyFont(auto& object, const TextAttrParams& params) {
    CGfxFontStyle font = object.GetFont();
    font.AssignMasked(params.font, params.mask);
    if (font == object.GetFont())
        return false;
    object.SetFont(font, params.mask & kFontMaskAll);
    return true;
}

template <class Text>
bool ApplyFontAndAlignment(CDesignPage& page, const TextAttrParams& params) {
    return EditSelected<Text>(page, [&](Text& text) {
        const bool aligns = params.Has(TextAttrParams::kAlign) && text.GetType() != GfxObjectType::Crawl;
        const bool restyled = ApplyFont(text, params);
        return (aligns && Assign(text, &Text::GetAlign, &Text::SetAlign, params.align)) || restyled;
    });
}

template <class Object>
bool AssignToSelected(CDesignPage& page, auto getter, auto setter, const auto& value) {
    return EditSelected<Object>(page, [&](Object& object) { return Assign(object, getter, setter, value); });
}

// One run a line, in the style of the object's first item.
GfxTextItems MakePlainRuns(const CGfxText& object, QString text) {
    text.replace(u'\t', u' ');
    if (object.GetType() == GfxObjectType::Crawl)
        text.replace(u'\r', u' ').replace(u'\n', u' ');

    GfxTextItems runs;
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype lineBreak = text.indexOf("\r\n", start);
        const qsizetype end = lineBreak < 0 ? text.size() : lineBreak;
        CGfxTextItem& run = *runs.emplace_back(std::make_unique<CGfxTextRun>());
        if (const CGfxTextItem* model = object.GetItem(0)) {
            run.CopyStyleFrom(*model);
        } else {
            run.CopyStyle(object);
            run.SetFont(object.GetFont());
        }
        run.SetText(text.mid(start, end - start));
        run.SetEndsLine(lineBreak >= 0);
        start = end + 2;
    }
    return runs;
}

bool ConvertTexts(CDesignPage& page, GfxObjectType kind) {
    CSelection& selection = page.GetSelection();
    return EditSelected<CGfxText>(page, [&](CGfxText& source) {
        const int place = FindObjectIndex(page.GetObjects(), &source);
        if (place < 0 || source.GetType() == kind || source.GetType() == GfxObjectType::TextClock)
            return false;
        std::unique_ptr<CGfxObject> converted = CreateGfxObject(kind);
        converted->CopyFrom(source);
        if (source.GetType() == GfxObjectType::Text) {
            const GfxRectF bounds = source.GetVisualBounds();
            converted->SetRect({source.GetPosition().x, source.GetPosition().y, bounds.width, bounds.height});
        }
        static_cast<CGfxText&>(*converted).LayoutItems();
        selection.ReplaceAt(selection.IndexOf(&source), converted.get());
        page.GetObjects()[size_t(place)] = std::move(converted);
        return true;
    });
}

} // namespace

bool Commands::SetTextAttributes(CDesignPage& page, const TextAttrParams& params) {
    bool changed = ApplyFontAndAlignment<CGfxText>(page, params);
    changed |= ApplyFontAndAlignment<CGfxParagraf>(page, params);
    changed |= EditSelected<CGfxTimer>(page, [&](CGfxTimer& timer) { return ApplyFont(timer, params); });
    return changed;
}

bool Commands::SetText(CDesignPage& page, const QString& text) {
    bool changed = EditSelected<CGfxParagraf>(page, [&](CGfxParagraf& paragraph) {
        paragraph.SetText(text);
        return true;
    });
    changed |= EditSelected<CGfxText>(page, [&](CGfxText& object) {
        if (object.GetType() == GfxObjectType::TextClock)
            return false;
        object.SetItems(MakePlainRuns(object, text));
        const int place = FindObjectIndex(page.GetObjects(), &object);
        if (object.IsEmpty() && place >= 0) {
            page.GetSelection().Clear();
            page.GetObjects().erase(page.GetObjects().begin() + place);
        }
        return true;
    });
    return changed;
}

bool Commands::SetSpeed(CDesignPage& page, const TextAttrParams& params) {
    return params.Has(TextAttrParams::kSpeed) &&
           AssignToSelected<CGfxScrollText>(page, &CGfxText::GetSpeed, &CGfxText::SetSpeed, params.speed);
}

bool Commands::SetLoop(CDesignPage& page, const TextAttrParams& params) {
    return params.Has(TextAttrParams::kLoop) &&
           AssignToSelected<CGfxScrollText>(page, &CGfxText::GetLoop, &CGfxText::SetLoop, params.loop);
}

bool Commands::SetOff(CDesignPage& page, const TextAttrParams& params) {
    return params.Has(TextAttrParams::kOff) &&
           AssignToSelected<CGfxScrollText>(page, &CGfxText::GetSpacing, &CGfxText::SetSpacing, params.off);
}

bool Commands::SetClockFormat(CDesignPage& page, const QString& format) {
    return AssignToSelected<CGfxTextClock>(page, &CGfxTextClock::GetFormat, &CGfxTextClock::SetFormat, format);
}

bool Commands::SetClockOffset(CDesignPage& page, const int32_t& seconds) {
    return AssignToSelected<CGfxTextClock>(page, &CGfxTextClock::GetOffset, &CGfxTextClock::SetOffset, seconds);
}

bool Commands::ConvertToCrawl(CDesignPage& page) {
    return ConvertTexts(page, GfxObjectType::Crawl);
}

bool Commands::ConvertToRoll(CDesignPage& page) {
    return ConvertTexts(page, GfxObjectType::Roll);
}

bool Commands::ConvertToText(CDesignPage& page) {
    return ConvertTexts(page, GfxObjectType::Text);
}
