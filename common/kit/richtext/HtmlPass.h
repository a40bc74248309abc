#pragma once

#include "common/kit/richtext/HtmlDrawer.h"
#include "common/kit/richtext/HtmlStyleReader.h"

// One walk over a drawer's text. Without a context it measures, and records the lines and cells in the document; with
// one it draws by those records. Both take the same path, so they cannot disagree.
class CHtmlPass {
public:
    CHtmlPass(CMHtmlDrawer& drawer, CDC* dc) : m_drawer(drawer), m_document(drawer.m_document), m_dc(dc) {}

    // Returns the size of the text.
    CSize Run(const CRect& rect);

private:
    // The style to go back to when the tag of that name closes.
    struct Level {
        QString name;
        CMHtmlStyle style;
    };

    // Where the block of running text has got to.
    struct Flow {
        HtmlBlock* block = nullptr;
        CRect rect;
        CPoint position;
        size_t lineIndex = 0;
        int lineStart = 0;
        CMHtmlLine line;
    };

    class CElementScope;

    bool IsMeasuring() const { return m_dc == nullptr; }
    CSize PassContent(HtmlContent& content, CRect rect);

    CHtmlStyleReader GetReader();
    void ApplyRule(const QString& selector);
    void PassStyleTag(const HtmlToken& tag);
    void OpenStyle(const QString& styleName, const HtmlProperties& attributes);

    CSize PassBlock(HtmlBlock& block, const CRect& rect);
    void PassToken(const HtmlToken& token);
    void StartLine();
    void EndLine(int count);
    void Advance(int64_t pixels);
    CPoint Place(CSize size, int ascent);
    void AddHotArea(const CRect& rect);
    void PassText(const QString& text);
    void PassString(const HtmlProperties& attributes);
    void PassRule(const HtmlProperties& attributes);

    CBitmap GetPicture(const CMHtmlImageAttr& image);
    void PassImage(const HtmlToken& tag);
    int GetAnimatedFrame(const CMHtmlImageAttr& image, int frameCount);
    ImageLook GetImageLook(const CMHtmlImageAttr& image) const;

    CSize MeasureTable(CMHtmlTable& table);
    void MeasureCell(CMHtmlCell& cell);
    CSize DrawTable(CMHtmlTable& table, const CRect& rect);
    void DrawTableBackground(const CRect& rect);
    void DrawCell(CMHtmlCell& cell, const CRect& rect);
    void DrawBorder(const CRect& rect, ColorRef topLeft, ColorRef bottomRight, int width);

    CMHtmlDrawer& m_drawer;
    HtmlDocument& m_document;
    CDC* m_dc;
    CMHtmlStyle m_style;
    std::vector<Level> m_levels;
    Flow m_flow;
    int m_linkIndex = -1;
    size_t m_nextAnimation = 0;
};
