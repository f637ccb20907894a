#pragma once

#include "common/result.h"

#include <QByteArray>

class QTextDocument;

namespace belgebas {

// Reads a Rich Text Format document, as WordPad, Word and LibreOffice write it, into belge
// (emptied first): paragraphs with their alignment, indents and spacing, line breaks and tabs;
// bold, italic, underline, size, font family and colour of the text. \'xx escapes are code page
// 1254 (1252 where the document or the font says so), \uN characters with their fallback.
// Tables become text: cells separated by a tab, one paragraph per row. Pictures, headers,
// footers, the document's properties and other parts not meant to be shown are skipped.
//
// Fails, leaving belge empty, only for text that is not RTF at all. A damaged document gives
// what can be read of it; work and the size of the result grow only linearly with the input, and
// reading stops at 100,000 paragraphs or 2,000,000 characters.
// The whole reading is one edit block, so a view already showing belge lays it out once.
Sonuc rtfOku(const QByteArray &rtf, QTextDocument *belge);

} // namespace belgebas
