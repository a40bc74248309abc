#pragma once

#include "platform/window/Wnd.h"

// Shows a picture made from raw rows, on the colour given by SetBackgroundColor (at first black).
class CStImage : public CWnd {
public:
    CStImage() { SetBackgroundColor(0); }
    bool Create(uint32_t style, const CRect& rect, CWnd* parent, int id);
    QString GetClassName() const override { return "CStImage"; }

    // Copies unpadded rows of 24 or 32 bits a pixel. Without enough rows the picture's place is shown grey.
    void SetBitmapBits(int width, int height, int bitsPerPixel, std::span<const uint8_t> rows);
    // Where the picture lies in the client area.
    CRect GetPictureRect() const;

    bool m_flip = true;        // the rows given next are bottom-up
    bool m_keepAspect = false; // the picture is scaled to fit
    bool m_center = true;

protected:
    void OnPaint(CDC& dc) override;

private:
    CBitmap m_bitmap;
    CSize m_size;
};
