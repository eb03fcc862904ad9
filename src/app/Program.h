#pragma once

#include "app/AppFlow.h"
#include "core/AppPaths.h"
#include "sound/AudioModule.h"
#include "sound/Music.h"

class Dialogs;

// The running program's parts, wired as main() runs them: the audio module (loaded at the first
// sound), the music and the course from the splash on. main() adds the application object and
// the real modal boxes.
class Program
{
public:
    Program(const AppPaths &paths, Dialogs &dialogs);

    AppFlow &flow() { return m_flow; }
    AudioModule &audio() { return m_audio; }

private:
    AudioModule m_audio;
    Music m_music;
    AppFlow m_flow;
};
