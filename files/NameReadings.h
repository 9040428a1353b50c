#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// A course copied from Windows to Linux by the usual tools comes with its Cyrillic names
// damaged in a handful of known ways. Each is undone here, so that a page's link still finds
// its file, and the content checker can say how the name was damaged and what fixes it.
namespace files {

enum class NameDamage {
    Cp866, // OEM bytes as an old unzip or 7-Zip writes a Windows archive's names
    Cp1251, // ANSI bytes as Samba without iocharset or unrar writes them
    Cp437Utf8, // UTF-8 read as cp437 and written out again as UTF-8 (file-roller, bsdtar)
    UnzipOem, // Debian's unzip on a Windows archive: cp866 read as cp850, written as Latin-1
    Decomposed, // letters and their marks apart, or the other way round (a Mac's copy)
};

struct NameReading {
    NameDamage damage;
    QString name;
};

// What the entry's name reads as, undamaged, for each way that gives a name other than the
// entry's own reading as UTF-8.
std::vector<NameReading> undamagedReadings(const QByteArray& entry);

// The key a name is matched by: composed (NFC), then case-folded.
QString nameKey(const QString& name);

// How `entry` is a damaged spelling of the name whose nameKey is `key`; nothing when it is
// not one.
std::optional<NameDamage> damageOf(const QByteArray& entry, const QString& key);

} // namespace files
