// libFuzzer entry for rtfOku: any bytes, never a crash, a hang or a result larger than the input.

#include "help/rtf_reader.h"

#include <QByteArray>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *veri, std::size_t boyut)
{
    const QByteArray rtf = QByteArray::fromRawData(reinterpret_cast<const char *>(veri), qsizetype(boyut));
    QTextDocument belge;
    belgebas::rtfOku(rtf, &belge);
    if (belge.characterCount() > qsizetype(boyut) + 1)
        std::abort();
    return 0;
}
