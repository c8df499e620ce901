#pragma once
// Temporary files the program hands out (the previews of documents): each
// a new file of a name nobody can guess, readable by the user alone, and
// every one of them deleted when the program ends.

#include <QString>
#include <QStringList>

class TTempFileManager {
public:
    TTempFileManager() = delete;

    // A new empty file (mode 0600) in the user's temporary folder, with the
    // extension given (".pdf"); ".tmp" when it is blank or not a plain
    // extension. Raises EVelmorante when the file cannot be created.
    static QString GetTempFileName(const QString &Extension);
    // The files handed out and not yet deleted.
    static QStringList Arquivos();
    // Deletes every file handed out (failures ignored); runs when the program ends.
    static void RemoveAll();
};
