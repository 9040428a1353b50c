#pragma once

#include <QByteArray>

namespace files {

// What a link to a local file leads to.
enum class FileKind {
    Page, // the web view shows it: HTML, text, pictures, a folder
    Pdf, // the web view's own PDF viewer shows it
    Document, // the desktop's registered program opens it
    Refused, // never run, never handed over: a program, a script, or what is not known to
             // be a document
};

// By the file's name and its first bytes. Only a document, picture, sound, video or
// archive whose name says so and whose bytes bear the name out goes to the desktop: a
// program (an ELF image, a "#!" script, a Windows program, a desktop entry) under any
// name, a type the desktop would run or that carries macros (.jnlp, .pyw, .docm), a file
// whose bytes are not what its name says, and any other type, are refused.
FileKind fileKind(const QByteArray& path);

// Whether a page's markup shows a demonstration made for a browser plug-in of its day:
// Flash (its class id, its type or a ".swf"), VRML 97 or X3D (".wrl", ".x3d", the Cortona
// class id) in an <object> or an <embed>.
bool embedsDemonstration(const QByteArray& html);

} // namespace files
