/*
 * Builds the audio module first; the music and the flow are then made from its parts.
 */
#include "app/Program.h"

Program::Program(const AppPaths &paths, Dialogs &dialogs)
    : m_audio(paths.audioModule())
    , m_music(m_audio.music(), paths)
    , m_flow({paths, dialogs, m_audio.effects(), m_music, m_audio.speech(), {}, Clock::steady(), &m_audio.recorder()})
{
}
