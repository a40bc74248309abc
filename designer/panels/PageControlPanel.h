#pragma once

#include "common/foundation/SettingsStore.h"
#include "designer/document/DesignPage.h"
#include "designer/pages/FieldPanel.h"
#include "graphics/objects/GfxSeparatorList.h"

class CRenderServers;


// Lets another program put texts on air through the tags of a copy of the current page. That program writes
// "PageControl.ini" beside the designer: a section for each tag, whose "Display" asks for the text of its file to be
// shown; the panel answers in the same section. While "Run" is down the panel looks at the file once a second.
class CPageControlPanel : public CFieldPanel {
public:
    enum ChildId { kRun = 800, kStop, kPlane = 809, kStatus };
    enum class Outcome { Finished = 0, NotConnected = 1, NoSuchTag = 10, FileNotLoadable = 11 };
    static constexpr int kTimer = 713;
    static constexpr int kTickMs = 1000;

    // The control file and the texts lie in that folder, which ends in a separator.
    explicit CPageControlPanel(QString programFolder);

    bool IsRunning() const { return m_running; }
    int GetPlane() const { return m_plane; }
    // Copies the page and reads the control file anew; answers for each tag what it asked for.
    void Start(const CDesignPage& page);
    void Poll();
    const CGfxSeparatorList& GetPictures() const { return m_pictures; }

protected:
    bool OnCreate() override;
    void OnTimer(int id) override;

private:
    void ChoosePlane();
    void ToggleRun(bool run);
    void StopOnAir();
    void ReadControlFile();
    void ShowTagText(const QString& section);
    void FollowTransition(const QString& section);
    // The answer of the server that FollowTransition asked.
    void ShowProgress(const QString& section, float position);
    void Reply(const QString& section, Outcome outcome);
    // Null when no render server is connected.
    CRenderServers* GetServer() const;
    QString GetLayer() const;
    std::vector<CGfxObject*> FindTagged(const QString& tag);

    const QString m_folder;
    CSettingsStore m_control;
    int m_plane = 1;
    bool m_running = false;
    CDesignPage m_page;
    CGfxSeparatorList m_pictures;
    QStringList m_tags;
};
