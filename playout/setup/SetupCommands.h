#pragma once

class CPlayoutMainWnd;

// The commands of the Settings menu. Each runs its dialog over the window, and after OK puts the choices in force and
// stores them; the lock and the password are the menu's business. Each lies in the source file of its dialog.

void EditProgramSetup(CPlayoutMainWnd& window);
void EditVideoSetup(CPlayoutMainWnd& window);
void EditEngineAudio(CPlayoutMainWnd& window);
void EditClipsAudio(CPlayoutMainWnd& window);
void EditLogs(CPlayoutMainWnd& window);
void EditDtmfCommands(CPlayoutMainWnd& window);
void EditFilesChecking(CPlayoutMainWnd& window);
void EditColors(CPlayoutMainWnd& window);
void EditAdvancedSettings(CPlayoutMainWnd& window);
void EditNetwork(CPlayoutMainWnd& window);
void EditGpi(CPlayoutMainWnd& window);
void EditAudioDelay(CPlayoutMainWnd& window);
// Whether there is an output whose sound can be delayed.
bool CanEditAudioDelay();
