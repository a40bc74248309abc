#include "designer/DesignerApp.h"

#include "common/foundation/Format.h"
#include "common/foundation/Registry.h"
#include "designer/base/DesignerTheme.h"
#include "designer/window/DesignerMainWnd.h"
#include "graphics/objects/GfxRole.h"
#include "platform/system/Path.h"

#include <QFileInfo>

namespace {

struct DocumentType {
    const char* extension;
    const char* name;
    const char* description;
    int icon;
};

constexpr DocumentType kDocumentTypes[] = {
    {".klb", "Norvik.KTZ.Library", "KTZ Library", 0},
    {".kly", "Norvik.KTZ.Layout", "KTZ Layout", 1},
    {".kmy", "Norvik.KTZ.Layout1", "KTZ Layout", 1},
};

void RegisterDocumentType(const DocumentType& type) {
    const auto write = [](const QString& parent, const QString& key, const QString& text) {
        RegWriteString(RegistryRoot::ClassesRoot, parent, key, {}, text);
    };
    write({}, type.extension, type.name);
    write({}, type.name, type.description);
    write(type.name, "DefaultIcon", Format("%s,%d", GetProgramPath(), type.icon));
    write(type.name, "Shell\\Open", "Open with KTZ Draw");
    write(type.name, "Shell\\Open\\Command", Format("\"%s\" \"%%1\"", GetProgramPath()));
}

// The arguments together are one path.
QString GetStartFile(const QStringList& arguments) {
    QString path = arguments.join(u' ');
    if (path.startsWith(u'"') && path.endsWith(u'"'))
        path = path.mid(1, path.size() - 2);
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

} // namespace

CDesignerApp::CDesignerApp(int& argc, char** argv) : m_setup(argc, argv, "Glyphon") {
    SetGfxRole(GfxRole::Designer);
    SetDesignerTheme();
    SetAppIcon(LoadBitmapResource("designer/glyphon.svg"));
}

int CDesignerApp::Run() {
    std::ranges::for_each(kDocumentTypes, RegisterDocumentType);
    CDesignerMainWnd window(GetProgramFolder(), GetStartFile(m_setup.GetArguments()));
    return window.RunModal(nullptr) < 0 ? EXIT_FAILURE : EXIT_SUCCESS;
}
