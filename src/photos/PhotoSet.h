#pragma once

#include <QString>

#include <functional>
#include <vector>

// The photos of a family or a class, one a person, from one folder: which files, which names.
// Whether a file really is a readable picture is for the picture code to say: it is asked
// through `usable`, so that this stays free of any picture decoding.
class PhotoSet
{
public:
    struct Photo
    {
        QString path;
        QString name;
    };

    static constexpr int minimumForPlay = 6;
    static constexpr int maximumUsed = 200;

    using UsableCheck = std::function<bool(const QString &path)>;

    // "Smoeltjes" inside the user's pictures folder.
    static QString defaultFolder();

    // Reads the folder's file list (hidden files and sub-folders left out). Files are taken in
    // name order; the first one of each name is used, up to `maximumUsed`.
    static PhotoSet scan(const QString &folder, const UsableCheck &usable);

    bool folderExists() const { return m_folderExists; }
    const std::vector<Photo> &photos() const { return m_photos; }
    int count() const { return int(m_photos.size()); }
    bool enoughToPlay() const { return count() >= minimumForPlay; }
    int sameNameCount() const { return m_sameName; }
    int unreadableCount() const { return m_unreadable; }
    int beyondLimitCount() const { return m_beyondLimit; }

    // The chooser's line: how many photos there are, or what is missing (naming the folder by
    // folderLabel()), and what was left out.
    QString countLine() const;
    // The folder the way the parent knows it: the last two parts of its path ("Afbeeldingen/Smoeltjes").
    QString folderLabel() const;

private:
    QString m_folder;
    bool m_folderExists = false;
    std::vector<Photo> m_photos;
    int m_sameName = 0;
    int m_unreadable = 0;
    int m_beyondLimit = 0;
};
