#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// The photos of a family or a class, one a person, from one folder: which files, which names,
// and which files were passed over and why. Whether a file really is a readable picture is for
// the picture code to say: it is asked through `check`, so that this stays free of any picture
// decoding.
class PhotoSet
{
public:
    struct Photo
    {
        QString path;    // as FileNames holds it: it opens the file even when its name is not UTF-8
        QString name;    // shown, and the answer to choose
        QString spoken;  // what the voice says: the name, or its pronunciation from the file name
        QString recording;  // a sound file of the name said, heard in place of the voice; empty when none
    };

    // Why a file of the folder is not one of the photos.
    enum class Reason { Unreadable, Damaged, Empty, NoAccess, TooLarge, SameName, NoName, BeyondLimit };

    struct Skipped
    {
        QString fileName;  // as it can be shown
        Reason reason = Reason::Unreadable;
        QString sameAs;  // for SameName: the file whose photo is used
    };

    static constexpr int minimumForPlay = 6;
    static constexpr int maximumUsed = 200;

    // What keeps the file at `path` out, or nothing when it is a photo the game can show.
    using Check = std::function<std::optional<Reason>(const QString &path)>;

    // "Smoeltjes" inside the user's pictures folder.
    static QString defaultFolder();

    // Reads the folder's file list. Hidden files, sub-folders and files that are no pictures
    // (a letter, a video) are left out without a word; pictures are taken in name order, the
    // first one of each name, up to `maximumUsed`. A null check takes every picture file. A sound
    // file with a photo's base name is that photo's recording (see PhotoRecording).
    static PhotoSet scan(const QString &folder, const Check &check);

    bool folderExists() const { return m_folderExists; }
    const std::vector<Photo> &photos() const { return m_photos; }
    int count() const { return int(m_photos.size()); }
    bool enoughToPlay() const { return count() >= minimumForPlay; }
    const std::vector<Skipped> &skipped() const { return m_skipped; }

    // The chooser's line: how many photos there are, or what is missing (naming the folder by
    // folderLabel()), and how many files were passed over.
    QString countLine() const;
    // The folder the way the parent knows it: the last two parts of its path ("Afbeeldingen/Smoeltjes").
    QString folderLabel() const;
    // One line a passed-over file: "Emma (2).jpg: dezelfde naam als Emma.jpg".
    QStringList skippedLines() const;
    static QString reasonText(const Skipped &skipped);

private:
    QString m_folder;
    bool m_folderExists = false;
    std::vector<Photo> m_photos;
    std::vector<Skipped> m_skipped;
};
