#pragma once

#include "common/kit/richtext/HtmlDocument.h"
#include "platform/window/Desktop.h"
#include "platform/window/WndHandle.h"

// Measures and draws rich text (see docs/rich-text.md). No window: its host prepares each text once, draws it at every
// paint and passes the mouse on. Lines are never wrapped. Window thread only.
class CMHtmlDrawer {
public:
    static constexpr int kNoLink = -2;

    CMHtmlDrawer() { SetCssStyles(); }

    // The size that the text needs, with one pixel to spare each way; 0 x 0 for an empty text.
    CSize PrepareText(const QString& markup);
    // Whether the prepared text shows nothing.
    bool IsEmpty() const { return m_document.content.empty(); }
    void DrawText(CDC& dc, const CRect& rect);
    void DrawHtml(CDC& dc, const QString& markup, CPoint position);

    // Points are in the coordinates of the last DrawText.
    void OnClick(CPoint point) const;
    // Tracks the hot link. True, after setting the hand cursor, over a link that leads somewhere.
    bool OnSetCursor(CPoint point);
    // Advances the animations by one tick; true when a frame has changed.
    bool OnTimer();

    // A click on a "msg" link sends this, with a pointer to the link's QString as wParam.
    void SetLinkMessage(const CWnd* window, uint32_t message, intptr_t lParam = 0) {
        m_linkTarget = {window, message, lParam};
    }
    // Sent when the hot link changes, with its index or kNoLink as wParam; the host then repaints.
    void SetHoverNotify(const CWnd* window, uint32_t message, intptr_t lParam = 0) {
        m_hoverTarget = {window, message, lParam};
    }

    // Replaces the style sheet; without a text, by the default one.
    void SetCssStyles(const std::optional<QString>& sheet = {});
    const QString& GetCssStyles() const { return m_sheet; }
    void AddCssStyle(const QString& selector, const QString& declarations);
    void RemoveCssStyle(const QString& selector) { m_rules.erase(selector.toLower()); }

    // The number by which the "handle" attribute names this picture.
    int AddImage(const CBitmap& image);
    void SetImageShadow(const ShadowStyle& shadow) { m_imageShadow = shadow; }
    void SetLineFeedMode(bool on) { m_lineFeedMode = on; }
    // A disabled drawer shows everything in one colour.
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    void SetDisabledColor(ColorRef color) { m_disabledColor = color; }
    ColorRef GetColorByName(const QString& name, ColorRef otherwise) const;

private:
    friend class CHtmlPass;

    struct Target {
        CWndHandle window;
        uint32_t message = 0;
        intptr_t lParam = 0;

        void Send(intptr_t wParam) const;
    };

    const CMHtmlHotArea* FindHotArea(CPoint point) const;

    HtmlDocument m_document;
    QString m_sheet;
    std::map<QString, HtmlProperties> m_rules; // by selector, in lower case
    std::vector<CBitmap> m_images;
    ShadowStyle m_imageShadow = {.offset = {4, 4}};
    bool m_lineFeedMode = true;
    bool m_enabled = true;
    ColorRef m_disabledColor = SysColor::ButtonShadow;
    int m_hotLink = kNoLink;
    Target m_linkTarget;
    Target m_hoverTarget;
};
