#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// Says short Dutch texts aloud without ever blocking the board: texts are prepared ahead, and
// saying one cuts off whatever was being said.
class Speech
{
public:
    virtual ~Speech() = default;
    // Gets these texts ready to be said at once later (synthesised in the background).
    virtual void prepare(const QStringList &texts) = 0;
    // Starts saying the text, cutting off what is being said.
    virtual void say(const QString &text) = 0;
    // Cuts off what is being said.
    virtual void stop() = 0;
    // True from say() until the text has been heard to its end, while it is still being
    // synthesised too; false after stop() or when nothing was said.
    virtual bool speaking() const = 0;
    // While held, the background music stays turned down, in the gaps between texts too, so a row
    // of texts is heard over quiet music without it coming up between them. Released, it comes
    // back once nothing is being said.
    virtual void holdMusicDown(bool hold) = 0;

    // A spoken name and the sound file of someone saying it, heard in its place: alone, and at
    // the end of the sentences that end in a name. Texts prepared before are prepared again.
    // A voice that cannot play sound files keeps saying every name itself.
    using Recordings = QHash<QString, QString>;
    virtual void useRecordings(const Recordings &) {}
};

// For machines without a voice, and for tests.
class SilentSpeech final : public Speech
{
public:
    void prepare(const QStringList &) override {}
    void say(const QString &) override {}
    void stop() override {}
    bool speaking() const override { return false; }
    void holdMusicDown(bool) override {}
};

// What the game says, besides the names.
namespace Spoken {

inline QString question() { return QStringLiteral("Wie was dit?"); }

// The sentences that end in a name: what comes before it, and what after.
struct AroundName
{
    const char16_t *before;
    const char16_t *after;
};
inline constexpr AroundName rightSentence{u"Goed zo! Dat was ", u"."};
inline constexpr AroundName wrongSentence{u"Jammer, het was ", u"."};

inline QString around(const AroundName &sentence, const QString &name)
{
    return QString::fromUtf16(sentence.before) + name + QString::fromUtf16(sentence.after);
}
inline QString right(const QString &name) { return around(rightSentence, name); }
inline QString wrong(const QString &name) { return around(wrongSentence, name); }

// A sentence that ends in a name, taken apart: the words before the name, and the name.
struct NamedSentence
{
    QString before;
    QString name;
};
inline std::optional<NamedSentence> namedSentence(const QString &text)
{
    for (const AroundName &sentence : {rightSentence, wrongSentence}) {
        const QString before = QString::fromUtf16(sentence.before);
        const QString after = QString::fromUtf16(sentence.after);
        if (text.size() > before.size() + after.size() && text.startsWith(before) && text.endsWith(after))
            return NamedSentence{before.trimmed(), text.sliced(before.size(), text.size() - before.size() - after.size())};
    }
    return std::nullopt;
}

} // namespace Spoken
