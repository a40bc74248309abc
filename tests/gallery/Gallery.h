#pragma once

#include "common/kit/WDlgClass.h"

// A page of the gallery is a CWDlgClass that makes its controls in OnInitDialog, in a file <Name>Page.cpp that ends:
//
//     const GalleryPage<CButtonsPage> g_page("Buttons");
//
// `gallery Buttons` opens at that page, and `gallery Buttons out.png` saves its picture and ends; that needs no
// display.

constexpr CSize kGalleryPageSize{720, 520};

using GalleryPageMaker = std::function<std::unique_ptr<CWDlgClass>()>;
void AddGalleryPage(const QString& name, GalleryPageMaker make);

template <class Page>
struct GalleryPage {
    explicit GalleryPage(const QString& name) {
        AddGalleryPage(name, [] { return std::make_unique<Page>(); });
    }
};
