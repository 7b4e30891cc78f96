/*
 * Turns CRLF into LF before Qt escapes markup and keeps whitespace.
 */
#include "controles/graphes/TexteBulle.h"

#include <QTextDocument>

QString TexteBulleBrut(const QString& ATexte) {
  QString Texte = ATexte;
  Texte.replace(u"\r\n"_s, u"\n"_s);
  return Qt::convertFromPlainText(Texte, Qt::WhiteSpacePre);
}
