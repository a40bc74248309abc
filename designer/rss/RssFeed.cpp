#include "designer/rss/RssFeed.h"

#include "common/foundation/XmlNode.h"

#include <QRegularExpression>

namespace {

RssItem ParseItem(const CXmlNode& element) {
    RssItem item;
    for (const auto& child : element.GetChildren()) {
        if (child->HasName("title"))
            item.title = child->GetText();
        else if (child->HasName("description"))
            item.description = child->GetText();
        else if (child->HasName("guid"))
            item.guid = child->GetText();
        else if (child->HasName("pubDate"))
            item.date = ParseFeedDateTime(child->GetText());
    }
    return item;
}

// 0 for no month.
int FindMonth(const QString& abbreviation) {
    static const QStringList kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return int(kMonths.indexOf(abbreviation)) + 1;
}

} // namespace

uint64_t FoldSignature(uint64_t signature, const QString& text) {
    for (qsizetype index = 0; index < text.size(); ++index)
        signature ^= uint64_t(text[index].cell() ^ text[index].row()) << (index % 8 * 8);
    return signature;
}

uint64_t RssItem::GetSignature() const {
    return FoldSignature(FoldSignature(FoldSignature(0, title), description), guid);
}

uint64_t RssFeed::GetSignature() const {
    uint64_t signature = 0;
    for (const RssChannel& channel : channels) {
        for (const RssItem& item : channel.items)
            signature ^= item.GetSignature();
    }
    return signature;
}

RssFeed ParseFeed(const CXmlNode& document) {
    RssFeed feed;
    const CXmlNode* const rss = document.FindElement("rss");
    if (!rss)
        return feed;
    for (const CXmlNode* element : rss->FindChildren("channel")) {
        const CXmlNode* const title = element->FindChild("title");
        RssChannel& channel = feed.channels.emplace_back(RssChannel{title ? title->GetText() : "NoName"});
        for (const CXmlNode* item : element->FindChildren("item"))
            channel.items.push_back(ParseItem(*item));
    }
    return feed;
}

CDateValue ParseFeedDateTime(const QString& text) {
    static const QRegularExpression kTime(R"((\d\d):(\d\d):(\d\d))");
    // In the order of precedence.
    static const QRegularExpression kDates[] = {
        QRegularExpression(R"((?<day>\d\d) (?<month>\p{L}{3}) (?<year>\d{4}))"),
        QRegularExpression(R"((?<day>\d\d)\.(?<month>\d\d)\.(?<year>\d{4}))"),
        QRegularExpression(R"((?<month>\d\d)/(?<day>\d\d)/(?<year>\d{4}))"),
    };
    const QRegularExpressionMatch time = kTime.match(text);
    for (const QRegularExpression& form : kDates) {
        const QRegularExpressionMatch date = form.match(text);
        if (!date.hasMatch())
            continue;
        const QString month = date.captured("month");
        return {date.captured("year").toInt(), month.front().isDigit() ? month.toInt() : FindMonth(month),
                date.captured("day").toInt(),  time.captured(1).toInt(),
                time.captured(2).toInt(),      time.captured(3).toInt()};
    }
    return {};
}
