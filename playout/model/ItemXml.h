#pragma once

#include "playout/model/PlayItem.h"

// Lists of items as the children of an element: the form of playlist files, of the clipboard and of the control
// protocol.

// One new item for each child element that names a kind; other elements are passed over.
ItemList ReadItemsXml(const CXmlNode& element, ItemXml form = ItemXml::Plain);
void WriteItemsXml(CXmlNode& element, std::span<const CPlayItem* const> items, ItemXml form = ItemXml::Plain);
void WriteChildrenXml(CXmlNode& element, const CBlockItem& block, ItemXml form = ItemXml::Plain);
