#pragma once

#include "designer/base/FileChoice.h"
#include "designer/pages/PropertyPage.h"

// What the pages of animations and clips share: a file, the three loop buttons and "Mark".
template <class Params>
class CPlayedFilePage : public CRecordPage<Params> {
public:
    enum ControlId {
        kFile = 800,
        kLoop,
        kLoopCount,
        kThreePart,
        kSmoothEnd,
        kStay,
        kScale = 807,
        kMark = 809,
        kPath,
    };

    void RecalcLayout() override;

protected:
    void CreateSharedControls(const QString& title, EditorCmdCode code, const FileFilters& filters, FolderSlot folder);
    void ShowSharedControls();
    virtual void Mark() = 0;
};

class CAnimationPage : public CPlayedFilePage<AnimParams> {
protected:
    bool OnCreate() override;
    void Collect() override;
    void ShowRecord() override;
    void Mark() override;
};

class CClipPage : public CPlayedFilePage<ClipParams> {
protected:
    bool OnCreate() override;
    void Collect() override;
    void ShowRecord() override;
    void Mark() override;
};

// Shows the first selected image's path and the last one's other values.
class CImagePage : public CRecordPage<ImageParams> {
public:
    enum ControlId { kBrowse = 800, kKind, kStayLabel, kStay, kPath };

protected:
    bool OnCreate() override;
    void Collect() override;
    void ShowRecord() override;

private:
    void ChooseKind();
    void Browse();
    bool AskPicture(QString& path);
};

class CLiveInputPage : public CRecordPage<LiveParams> {
public:
    enum ControlId { kInput = 800, kAspect = 802, kInterlaced, kRotation };

protected:
    bool OnCreate() override;
    void Collect() override;
    void ShowRecord() override;

private:
    void ChooseInput();
    void ChooseRotation();
};
