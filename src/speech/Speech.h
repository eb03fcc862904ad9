#pragma once

#include <QString>
#include <QStringList>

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
inline QString right(const QString &name) { return QStringLiteral("Goed zo! Dat was %1.").arg(name); }
inline QString wrong(const QString &name) { return QStringLiteral("Jammer, het was %1.").arg(name); }

} // namespace Spoken
