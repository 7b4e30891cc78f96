/*
 * Scans a tag's attribute text with bare character pointers and hands what it recognises to the
 * node through ApplyAttribute. DecodeTagAttributes finds a name, looks up its number and cuts out
 * the quoted value; DecodeAttributeValue then either splits a style into its declarations or
 * passes the value on without leading spaces. Nothing is kept between calls, and the text must
 * stay alive and unchanged while the pointers run over it.
 */
#include "html/ZvHtmlAnalyse.h"

#include "html/ZvHtmlCss.h"
#include "html/ZvHtmlNoeud.h"

#include <algorithm>

using namespace decodage_html;

bool IsEndOfText(const QChar* APosition) { return APosition->isNull(); }

const QChar* SkipChar(const QChar* APosition) { return IsEndOfText(APosition) ? APosition : APosition + 1; }

String CopyRange(const QChar* ADebut, const QChar* AFin) {
  return ADebut < AFin ? String(ADebut, AFin - ADebut) : String();
}

namespace {

// The declarations of a "style" value, each given to the node with its property name.
void DecoderStyle(THtmlContent* ANoeud, const QChar* ADebut, const QChar* AFin) {
  const QChar* Position = ADebut;
  while (Position < AFin) {
    const QChar* DebutNom = Position;
    while (Position < AFin && *Position != u':')
      ++Position;
    // A last piece without a colon, such as "bold" in "color:red;bold", is dropped.
    if (Position >= AFin) return;
    const String Nom = CopyRange(DebutNom, Position).toLower().trimmed();
    ++Position;
    while (Position < AFin && *Position == u' ')
      ++Position;
    const QChar* DebutValeur = Position;
    while (Position < AFin && *Position != u';')
      ++Position;
    ANoeud->ApplyAttribute(Nom, atStyle, CopyRange(DebutValeur, Position));
    if (Position < AFin) ++Position;
  }
}

void DecodeAttributeValue(THtmlContent* ANoeud, Integer AAttribut, const QChar* ADebut, const QChar* AFin) {
  if (AAttribut == atStyle) {
    DecoderStyle(ANoeud, ADebut, AFin);
    return;
  }
  while (ADebut < AFin && *ADebut == u' ')
    ++ADebut;
  ANoeud->ApplyAttribute(String(), AAttribut, CopyRange(ADebut, AFin));
}

bool EstDelimiteurNom(QChar C) { return C.isNull() || C == u' ' || C == u'/' || C == u'=' || C == u'>'; }

}  // namespace

void DecodeTagAttributes(THtmlContent* ANoeud, const QChar* ADebut, const QChar* AFin) {
  const QChar* Position = ADebut;
  while (Position < AFin) {
    while (Position < AFin && *Position == u' ')
      ++Position;
    const QChar* DebutNom = Position;
    while (Position < AFin && !EstDelimiteurNom(*Position))
      ++Position;
    const QChar Fin = Position < AFin ? *Position : QChar(u'>');
    const Integer Attribut = IndiceMotCle(CopyRange(DebutNom, Position).toLower(), NomsAttributsHtml);
    if (Attribut < 0 || Fin.isNull()) {
      // After an unknown name the scan resumes just behind its delimiter; a null character or the
      // end of the range stops the tag.
      if (Position >= AFin || Fin.isNull()) return;
      ++Position;
      continue;
    }
    if (Fin == u'=') {
      ++Position;
      if (Position >= AFin || *Position != u'"') return;
      const QChar* DebutValeur = ++Position;
      while (Position < AFin && *Position != u'"')
        ++Position;
      // An empty value ("") is not applied, so the node keeps what it had.
      if (Position > DebutValeur) DecodeAttributeValue(ANoeud, Attribut, DebutValeur, Position);
      if (Position < AFin) ++Position;
      continue;
    }
    // A bare name counts when a space, ">" or the end of the range follows, or a "/" that closes
    // the tag, as in "checked/>".
    const bool Seul = Fin == u' ' || Fin == u'>' || (Position + 1 < AFin ? Position[1] == u'>' : Position + 1 == AFin);
    if (Seul && EstAttributBooleen(Attribut)) ANoeud->ApplyAttribute(String(), Attribut, String());
    if (Position >= AFin) return;
    ++Position;
  }
}
