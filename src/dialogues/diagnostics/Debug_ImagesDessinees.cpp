/*
 * Finds out what a control draws by making it draw. The order is fixed: empty the record, repaint
 * the windowed controls, render the whole into an image, then turn the record into table rows
 * grouped by kind. The character helpers further down build the code and name cells, both for
 * these rows and for callers that want a description alone.
 */
#include "dialogues/diagnostics/Debug_ImagesDessinees.h"

#include "graphisme/glyphes/ZvPelmFontCodes.h"
#include "html/ZvHTMLUtils.h"
#include "graphisme/images/I_GestionCacheImages.h"

#include "application/TracePngEcran.h"
#include "plateforme/Format.h"
#include "vcl/controles/Controls.h"

#include <QHash>
#include <QImage>
#include <QStringList>

namespace {

using TDebugType = TDebuggerListeImage::TDebugType;

// The first name declared for each code.
String NomGlyphe(char16_t ACode) {
  // Built at the first call and kept for the rest of the run, so later lookups do not go through
  // the font's list again.
  static const QHash<char16_t, String> Noms = [] {
    QHash<char16_t, String> LNoms;
    // The test is needed because QHash's insert would replace the name already stored for a code.
    for (const TypeGlyphePelmFont& Glyphe : ListeGlyphesPelmFont())
      if (!LNoms.contains(Glyphe.Code)) LNoms.insert(Glyphe.Code, Glyphe.Nom);
    return LNoms;
  }();
  return Noms.value(ACode);
}

// Padded to four digits: the code of the letter A, 65, gives "#0041".
String CodeTexte(char16_t ACode) { return Format(u"#%.4x"_s, {Integer(ACode)}); }

// The space is part of the result, so callers can append it directly and an unknown code leaves no
// trailing blank.
String NomTexte(char16_t ACode) {
  const String Nom = NomGlyphe(ACode);
  return Nom.isEmpty() ? String() : u' ' + Nom;
}

String EnTete(TDebugType AType) {
  switch (AType) {
  case TDebugType::dtPelmChar: return u"<tr><th>PelmFont</th></tr>"_s;
  case TDebugType::dtPng: return u"<tr><th>PngImage</th></tr>"_s;
  case TDebugType::dtTextBrut: break;
  }
  return u"<tr><th>Texte brut</th></tr>"_s;
}

String LigneImageDessineeHtml(TDebugType AType, const String& ATexte) {
  switch (AType) {
  case TDebugType::dtPelmChar:
    // Two cells for each character, then one cell drawing the first character: a text of three
    // characters makes 3 * 2 + 1 = 7 cells. The empty test protects at(0).
    return Format(
        u"<tr>%s<td>%s</td></tr>"_s,
        {CellulesCaracteresPelm(ATexte),
         ATexte.isEmpty() ? String() : CodePelmFontVersHtml(ATexte.at(0).unicode(), clNone, String(), 0, String())});
  case TDebugType::dtPng: {
    // A nullptr from the cache still gives a row, with 0 x 0 as its size.
    const TGraphic* const Image = GetImageCache(ATexte);
    return Format(u"<tr><td>%s</td><td>%s</td><td style=\"text-align: right;\">&nbsp;%d</td><td style=\"text-align: "
                  u"center;\">x</td><td>%d&nbsp;</td></tr>"_s,
                  {ATexte, GetImageCacheHtml(ATexte, TRect(), String(), String()), Image ? Image->Width() : 0,
                   Image ? Image->Height() : 0});
  }
  case TDebugType::dtTextBrut: break;
  }
  return Format(u"<tr><td>%s</td></tr>"_s, {ATexte});
}

// Repainted, a control that keeps its drawing in a buffer (a drawing zone) draws it again; the windowed
// children are repainted in turn, the others are painted with their parent.
void RepeindreControlesFenetres(TControl* AControle) {
  AControle->Repaint();
  if (const auto* const Fenetre = dynamic_cast<const TWinControl*>(AControle))
    for (Integer I = 0; I < Fenetre->ControlCount(); ++I)
      if (auto* const Enfant = dynamic_cast<TWinControl*>(Fenetre->Controls(I))) RepeindreControlesFenetres(Enfant);
}

}  // namespace

String ImagesDessineesEnHtml(TControl* AControle) {
  // Without this, drawings recorded earlier, by this control or by others, would be listed too.
  TDebuggerListeImage::Reset();
  RepeindreControlesFenetres(AControle);
  // Painted off screen: the children are painted with it, and a hidden control paints as well.
  QImage Image(AControle->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  // The pixels are thrown away; painting serves only to fill the record. The image is at least 1 x
  // 1 because a QImage of zero size is null and cannot be painted on.
  AControle->render(&Image);
  String Lignes;
  for (const auto& [Type, Textes] : TDebuggerListeImage::GetEnregistrements()) {
    // Skipped before the heading is written, so a kind with no entry leaves no lone title.
    if (Textes.Nombre == 0) continue;
    Lignes += EnTete(Type);
    for (Integer I = 0; I < Textes.Nombre; ++I)
      Lignes += LigneImageDessineeHtml(Type, Textes.Elements[I]);
  }
  return Lignes.isEmpty() ? String() : u"<table border=\"1\">"_s + Lignes + u"</table>"_s;
}

String DescriptionCaracterePelm(char16_t ACode) { return CodeTexte(ACode) + u':' + NomTexte(ACode); }

// Both lists are cleared first and grow together, one entry per UTF-16 unit, so they have equal
// lengths; CellulesCaracteresPelm relies on that to read them with one index. A character stored
// as a surrogate pair counts as two entries.
bool DecomposerCaracteresPelm(const String& ATexte, QStringList& ACodes, QStringList& ANoms) {
  ACodes.clear();
  ANoms.clear();
  for (const QChar Caractere : ATexte) {
    ACodes << CodeTexte(Caractere.unicode());
    ANoms << NomTexte(Caractere.unicode());
  }
  return !ATexte.isEmpty();
}

String CellulesCaracteresPelm(const String& ATexte) {
  QStringList Codes;
  QStringList Noms;
  // An empty text still yields one cell, so the row does not end up without any.
  if (!DecomposerCaracteresPelm(ATexte, Codes, Noms)) return u"<td></td>"_s;
  String Cellules;
  for (qsizetype I = 0; I < Codes.size(); ++I)
    Cellules += Format(u"<td>%s</td><td>%s</td>"_s, {Codes[I], Noms[I]});
  return Cellules;
}
