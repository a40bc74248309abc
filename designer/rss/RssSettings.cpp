#include "designer/rss/RssSettings.h"

#include "common/foundation/Format.h"
#include "common/foundation/Text.h"
#include "common/foundation/XmlNode.h"
#include "common/foundation/XmlText.h"
#include "platform/system/File.h"

namespace {

RssSettings ReadSource(const CXmlNode& element) {
    RssSettings source{element.GetAttribute("Name"), element.GetAttribute("Link"),
                       std::chrono::seconds(std::max(element.GetAttributeInt("Refresh"), 1))};
    if (const CXmlNode* out = element.FindChild("Out")) {
        const int type = out->GetAttributeInt("Type");
        const bool known = type >= 0 && type <= int(RssOutputKind::XmlFile);
        const CXmlNode* const filter = out->FindChild("Filter");
        source.output = {known ? RssOutputKind(type) : RssOutputKind::None, out->GetAttribute("Loc"),
                         out->GetAttribute("OFL"), filter ? filter->GetText() : QString()};
    }
    return source;
}

void WriteSource(CXmlNode& element, const RssSettings& source) {
    element.SetAttribute("Name", source.name);
    element.SetAttribute("Link", source.link);
    element.SetAttributeInt64("Refresh", source.period.count());
    const RssOutput& output = source.output;
    if (output.kind == RssOutputKind::None)
        return;
    CXmlNode& out = *element.AddChild("Out");
    out.SetAttributeInt("Type", int(output.kind));
    out.SetAttribute("Loc", output.folder);
    if (!output.xmlFile.isEmpty())
        out.SetAttribute("OFL", output.xmlFile);
    if (!output.filter.isEmpty())
        out.AddChild("Filter", MakeCData(output.filter));
}

} // namespace

QString GetRssConfigurationPath(const QString& folder) {
    return Format("%sVeltCG RSS.cfg", folder);
}

RssConfiguration LoadRssConfiguration(const QString& folder) {
    RssConfiguration configuration;
    CXmlNode document;
    for (const QString& path : {GetRssConfigurationPath(folder), Format("%sNorvik RSS.xml", folder)}) {
        QString text;
        const bool read = ReadTextFile(path, text);
        configuration.damaged |= read ? !document.Parse(text) : GetFileInfo(path).has_value();
        if (read)
            break;
    }
    if (const CXmlNode* list = document.FindElement("Sources")) {
        for (const auto& child : list->GetChildren()) {
            if (child->GetName() == "Source")
                configuration.sources.push_back(ReadSource(*child));
        }
    }
    if (configuration.sources.empty()) {
        configuration.sources = {{"World news", "https://news.example.org/world.rss"},
                                 {"Sport news", "https://news.example.org/sport.rss"}};
    }
    return configuration;
}

bool SaveRssConfiguration(const QString& folder, const std::vector<RssSettings>& sources) {
    CXmlNode root("Root");
    CXmlNode& list = *root.AddChild("Sources");
    for (const RssSettings& source : sources)
        WriteSource(*list.AddChild("Source"), source);
    return WriteUtf16File(GetRssConfigurationPath(folder),
                          "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n" + root.GetXml());
}
