#include "audio/EspeakVoice.h"

#include <QFile>

#include <espeak-ng/espeak_ng.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Tried in order: a warm higher voice first, the plain Dutch voice when the variant is missing.
constexpr const char *kVoices[] = {"nl+f3", "nl"};
// Quieter than this, at either end, counts as the silence espeak-ng puts around a text.
constexpr int kSilence = 300;
// Kept before and after the sound so its first and last phonemes are not clipped.
constexpr int kMarginMs = 30;
constexpr int kBufferMs = 200;

int collect(short *samples, int count, espeak_EVENT *events)
{
    if (samples && count > 0 && events) {
        auto *into = static_cast<std::vector<std::int16_t> *>(events->user_data);
        if (into)
            into->insert(into->end(), samples, samples + count);
    }
    return 0;
}

void trimSilence(std::vector<std::int16_t> &samples, int sampleRate)
{
    const auto loud = [](std::int16_t s) { return std::abs(int(s)) > kSilence; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    if (first == samples.end()) {
        samples.clear();
        return;
    }
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    const std::ptrdiff_t margin = std::ptrdiff_t(sampleRate) * kMarginMs / 1000;
    const auto begin = first - std::min(margin, first - samples.begin());
    const auto end = last + std::min(margin, samples.end() - last);
    samples = std::vector<std::int16_t>(begin, end);
}

} // namespace

EspeakVoice::EspeakVoice(QString dataFolder)
    : m_dataFolder(std::move(dataFolder))
{
}

EspeakVoice::~EspeakVoice()
{
    if (m_state == State::Open)
        espeak_Terminate();
}

bool EspeakVoice::open()
{
    if (m_state != State::NotTried)
        return m_state == State::Open;
    m_state = State::Failed;
    const QByteArray folder = QFile::encodeName(m_dataFolder);
    // The espeak_ng_ calls report failures to the caller; the older ones print them, or even
    // end the process.
    espeak_ng_InitializePath(folder.isEmpty() ? nullptr : folder.constData());
    espeak_ng_ERROR_CONTEXT context = nullptr;
    espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    espeak_ng_ClearErrorContext(&context);
    if (status == ENS_OK)
        status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, kBufferMs, nullptr);
    const int rate = espeak_ng_GetSampleRate();
    if (status != ENS_OK || rate <= 0) {
        char message[200] = {};
        espeak_ng_GetStatusCodeMessage(status, message, sizeof message);
        m_why = QStringLiteral("geen espeak-ng-gegevens: %1").arg(QString::fromLocal8Bit(message));
        return false;
    }
    bool voiceFound = false;
    for (const char *voice : kVoices) {
        if (espeak_SetVoiceByName(voice) == EE_OK) {
            voiceFound = true;
            break;
        }
    }
    if (!voiceFound) {
        espeak_Terminate();
        m_why = QStringLiteral("geen Nederlandse stem gevonden");
        return false;
    }
    espeak_SetSynthCallback(collect);
    espeak_SetParameter(espeakRATE, wordsPerMinute, 0);
    espeak_SetParameter(espeakPITCH, pitch, 0);
    espeak_SetParameter(espeakRANGE, pitchRange, 0);
    m_sampleRate = rate;
    m_state = State::Open;
    return true;
}

std::vector<std::int16_t> EspeakVoice::synthesise(const QString &text)
{
    std::vector<std::int16_t> samples;
    if (!open() || text.trimmed().isEmpty())
        return samples;
    const QByteArray utf8 = text.toUtf8();
    const espeak_ERROR result = espeak_Synth(utf8.constData(), std::size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, &samples);
    // Synchronous output: the callback has had every sample when espeak_Synth returns.
    if (result != EE_OK)
        return {};
    trimSilence(samples, m_sampleRate);
    return samples;
}
