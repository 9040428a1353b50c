#pragma once

#include <QByteArray>

namespace files {

// What a link to a local file leads to.
enum class FileKind {
    Page, // the web view shows it: HTML, text, pictures, a folder
    Pdf, // the web view's own PDF viewer shows it
    Document, // the desktop's registered program opens it
    Executable, // a program or script: never run, never handed over
};

// By the file's first bytes (an ELF image, a "#!" script, a Windows program) and its name;
// a file that cannot be read is told by its name alone.
FileKind fileKind(const QByteArray& path);

} // namespace files
