#pragma once

#include "common/foundation/DateValue.h"

#include <vector>

class CXmlNode;

// XORs the bytes of a text into a signature. Output files are named after it, so it must not change; but it misses
// reordered and cancelling changes, so compare the texts themselves to learn whether a feed has changed.
uint64_t FoldSignature(uint64_t signature, const QString& text);

struct RssItem {
    QString title;
    QString description;
    QString guid;
    CDateValue date;

    uint64_t GetSignature() const;
    bool operator==(const RssItem&) const = default;
};

struct RssChannel {
    QString title;
    std::vector<RssItem> items;

    bool operator==(const RssChannel&) const = default;
};

struct RssFeed {
    std::vector<RssChannel> channels;

    uint64_t GetSignature() const;
    bool operator==(const RssFeed&) const = default;
};

// Without an "rss" element there are no channels.
RssFeed ParseFeed(const CXmlNode& document);
// Finds "hh:mm:ss" and one of "dd.mm.yyyy", "dd Mon yyyy" and "mm/dd/yyyy" anywhere in the text. The zone is ignored.
CDateValue ParseFeedDateTime(const QString& text);
