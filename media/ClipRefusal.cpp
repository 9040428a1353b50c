/*
 * Turns a failed clip into one Russian sentence by trying causes in a fixed order; the first that
 * fits is the answer. whatIsWrong asks the file system, then the AVI header, and only then the
 * stage and the media layer's text, so a fault visible in the file outranks what the player
 * reported. clipRefusal adds the player's text to whichever sentence results.
 */
#include "media/ClipRefusal.h"

#include "media/AviHeader.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace platform {

namespace {
QString quoted(const QString& path)
{
    return QStringLiteral("«%1»").arg(path);
}

// GStreamer's words for "no element can take this stream".
bool noDecoderText(const QString& text)
{
    return text.contains(QLatin1String("missing a plug-in"))
        || text.contains(QLatin1String("No decoder available"));
}

QString whatIsWrong(const QString& path, const QString& layerText, ClipStage stage)
{
    const QFileInfo file(path);
    const QString name = quoted(path);
    // exists() follows links, so a link whose target is gone counts as not existing. The
    // isSymLink() test leaves that case to the next check, which names it.
    if (!file.exists() && !file.isSymLink())
        return QStringLiteral("Нет файла видеоурока %1").arg(name);
    if (!file.exists())
        return QStringLiteral("Файл видеоурока %1 — ссылка в никуда").arg(name);
    if (file.isDir())
        return QStringLiteral("Вместо файла видеоурока — папка %1").arg(name);
    if (!file.isFile())
        return QStringLiteral("%1 — не файл видеоурока, а устройство или канал").arg(name);
    if (!file.isReadable())
        return QStringLiteral("Нет прав на чтение файла видеоурока %1").arg(name);
    if (file.size() == 0)
        return QStringLiteral("Файл видеоурока %1 пуст").arg(name);

    const AviHeader avi = readAviHeader(QFile::encodeName(path).toStdString());
    if (!avi.riff)
        return QStringLiteral("Файл %1 — не видеозапись: его формат не распознан").arg(name);
    if (avi.cutOff()) {
        const QLocale ru(QLocale::Russian);
        // The sizes are given only when they show the loss, as with 600 bytes out of 1008. A
        // header list can also be incomplete while the RIFF size does not exceed the file's; then
        // the numbers would explain nothing.
        if (avi.declaredSize > avi.fileSize)
            return QStringLiteral("Файл видеоурока %1 обрезан: в нём %2 байт из %3; "
                                  "скопируйте его заново")
                .arg(name, ru.toString(qulonglong(avi.fileSize)),
                    ru.toString(qulonglong(avi.declaredSize)));
        return QStringLiteral("Файл видеоурока %1 обрезан; скопируйте его заново").arg(name);
    }
    // The player would show a black panel for these and never say why.
    if (const AviStream* picture = avi.emptyPicture())
        return picture->bitCount == 0
            ? QStringLiteral("Файл видеоурока %1 испорчен: в его заголовке у видео 0 бит на "
                             "точку; скопируйте его заново")
                  .arg(name)
            : QStringLiteral("Файл видеоурока %1 испорчен: в его заголовке размер кадра %2 × %3; "
                             "скопируйте его заново")
                  .arg(name, QString::number(picture->width), QString::number(picture->height));
    if (stage == ClipStage::NoPicture || noDecoderText(layerText)) {
        for (const AviStream& s : avi.streams)
            if (s.type == "vids") {
                uint32_t handler = 0;
                // Packed lowest byte first, the order fourCC unpacks, so "XVID" comes back as
                // "XVID". The handler is used only when the format code is 0.
                for (size_t i = 0; i < s.handler.size() && i < 4; ++i)
                    handler |= uint32_t(uint8_t(s.handler[i])) << (8 * i);
                const std::string code = fourCC(s.format ? s.format : handler);
                // Both texts go into one arg() call, which fills them in a single pass: a "%2"
                // within the code is not taken for the file name's place.
                return QStringLiteral("Нет декодера для видео в формате «%1» (файл %2)")
                    .arg(QString::fromLatin1(code.data(), qsizetype(code.size())), name);
            }
    }
    // Reached when neither the file nor the layer's text gave a cause, so only the stage is left
    // to tell. NoPicture without a "vids" stream also ends in the last sentence.
    if (stage == ClipStage::Playing)
        return QStringLiteral("Видеоурок %1 прервался").arg(name);
    return QStringLiteral("Видеоурок %1 не открылся").arg(name);
}
} // namespace

QString clipRefusal(const QString& path, const QString& layerText, ClipStage stage)
{
    QString text = whatIsWrong(path, layerText, stage);
    if (!layerText.isEmpty())
        text += QStringLiteral(" (%1)").arg(layerText);
    return text;
}

} // namespace platform
