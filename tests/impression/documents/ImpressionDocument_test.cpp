/*
 * Checks how pages declared one by one are grouped into named documents, and what a document keeps
 * of them: numbers, recipients, address frame, source identifiers and file-friendly name. The list
 * tests feed AjouterPage with page numbers and names, then read the result through GetValeur for
 * one document or DocumentUnique for the pages of all names together. Two small helpers reduce a
 * document to its page numbers and build a recipient list from a name.
 */
#include "impression/documents/ImpressionDocument.h"

#include <gtest/gtest.h>

namespace {

using enum TPrinterOrientation;

// The numbers come out in the order the document stores its pages, so a comparison fails on a
// wrong order as well as on a missing page.
QList<Integer> Numeros(const TDocument& ADocument) {
  QList<Integer> Resultat;
  for (const TPage& Page : ADocument.Pages())
    Resultat << Page.FNumeroPage;
  return Resultat;
}

// The name is the only field set, which is enough to tell which call's recipients a document kept.
TypeListeDestinataires Destinataires(const String& ANom) {
  TypeDestinataireImpressionCourrier Destinataire;
  Destinataire.FNom = ANom;
  TypeListeDestinataires Resultat;
  Resultat.Ajouter(Destinataire);
  return Resultat;
}

const TGUID Source1 = TGUID::De("{11111111-1111-1111-1111-111111111111}");

TEST(ListeDocuments, PagesRangeesParNomDeDocument) {
  TListeDocuments Liste;
  EXPECT_EQ(Liste.NumeroPremierePage(), 0);
  EXPECT_TRUE(Liste.AjouterPage(u"A"_s, 1, poPortrait, false, {}, TGUID()));
  EXPECT_TRUE(Liste.AjouterPage(u"A"_s, 2, poPortrait, false, {}, TGUID()));
  EXPECT_TRUE(Liste.AjouterPage(u"B"_s, 3, poLandscape, false, {}, TGUID()));
  EXPECT_TRUE(Liste.AjouterPage(u"A"_s, 4, poPortrait, false, {}, TGUID()));
  ASSERT_EQ(Liste.Count(), 2);
  // Page 4 joins A although B came in between: grouping goes by name, not by adjacency.
  EXPECT_EQ(Numeros(*Liste.GetValeur(0)), (QList<Integer>{1, 2, 4}));
  EXPECT_EQ(Numeros(*Liste.GetValeur(1)), QList<Integer>{3});
  EXPECT_EQ(Numeros(Liste.DocumentUnique()), (QList<Integer>{1, 2, 3, 4}));
  EXPECT_EQ(Liste.NumeroPremierePage(), 1);
  EXPECT_EQ(Liste.NumeroDernierePage(), 4);
  // The 1 matches B, the last document created, and not A, which received the last page and holds
  // three.
  EXPECT_EQ(Liste.NombrePagesDocumentCourant(), 1);
  EXPECT_EQ(Liste.NombrePagesTotal(), 4);
  EXPECT_EQ(Liste.GetValeur(2), nullptr);
  EXPECT_EQ(Liste.GetValeur(-1), nullptr);
  Liste.Clear();
  EXPECT_EQ(Liste.Count(), 0);
  EXPECT_EQ(Liste.DocumentUnique().Pages().Nombre, 0);
  EXPECT_EQ(Liste.NumeroDernierePage(), 0);
  EXPECT_EQ(Liste.NombrePagesDocumentCourant(), 0);
}

TEST(ListeDocuments, UnePageDeclareeDeuxFoisNeChangeRien) {
  TListeDocuments Liste;
  EXPECT_TRUE(Liste.AjouterPage(u"A"_s, 1, poPortrait, false, Destinataires(u"Premier"_s), TGUID()));
  EXPECT_FALSE(Liste.AjouterPage(u"A"_s, 1, poPortrait, true, Destinataires(u"Second"_s), TGUID()));
  // A page number is unique across the whole list. Page 1 is refused under B too, and no document
  // B is created, as the count of 1 shows.
  EXPECT_FALSE(Liste.AjouterPage(u"B"_s, 1, poPortrait, true, Destinataires(u"Second"_s), TGUID()));
  ASSERT_EQ(Liste.Count(), 1);
  EXPECT_FALSE(Liste.GetValeur(0)->GetAvecCadreAdresse());
  EXPECT_EQ(Liste.GetValeur(0)->Destinataires().GetElement(0).FNom, u"Premier"_s);
}

TEST(ListeDocuments, NomsRognesSensiblesALaCasseOuSansNom) {
  TListeDocuments Liste;
  Liste.AjouterPage(u"Lettre"_s, 1, poPortrait, false, {}, TGUID());
  // The trailing space is dropped, so page 2 joins "Lettre", while the lower-case name on page 3
  // opens a document of its own.
  Liste.AjouterPage(u"Lettre "_s, 2, poPortrait, false, {}, TGUID());
  Liste.AjouterPage(u"lettre"_s, 3, poPortrait, false, {}, TGUID());
  Liste.AjouterPage(u"  "_s, 4, poPortrait, true, Destinataires(u"X"_s), TGUID());
  Liste.AjouterPage(u"Lettre"_s, 5, poPortrait, true, Destinataires(u"Y"_s), TGUID());
  ASSERT_EQ(Liste.Count(), 3);
  EXPECT_EQ(Numeros(*Liste.GetValeur(0)), (QList<Integer>{1, 2, 5}));
  EXPECT_EQ(Liste.GetValeur(1)->GetNom(), u"lettre"_s);
  EXPECT_EQ(Liste.GetValeur(2)->GetNom(), u"DocumentSansNom"_s);
  // The recipients and the frame of the later page win.
  EXPECT_TRUE(Liste.GetValeur(0)->GetAvecCadreAdresse());
  EXPECT_EQ(Liste.GetValeur(0)->Destinataires().GetElement(0).FNom, u"Y"_s);
}

TEST(ListeDocuments, IdentifiantsDesSources) {
  TDocument Vide(TGUID{});
  // An empty identifier given at construction is not recorded, whereas one that comes with a page
  // is: below, Source1 counted once plus the empty one make 2.
  EXPECT_EQ(Vide.IdsSource().Nombre, 0);
  TListeDocuments Liste;
  Liste.AjouterPage(u"A"_s, 1, poPortrait, false, {}, Source1);
  Liste.AjouterPage(u"A"_s, 2, poPortrait, false, {}, Source1);
  Liste.AjouterPage(u"A"_s, 3, poPortrait, false, {}, TGUID());
  EXPECT_EQ(Liste.GetValeur(0)->IdsSource().Nombre, 2);
  EXPECT_TRUE(Liste.GetValeur(0)->IdsSource().Contient(TGUID()));
}

TEST(DestinataireImpressionCourrier, EgalSansLesChampsPostaux) {
  TypeDestinataireImpressionCourrier A;
  A.FNom = u"Durand"_s;
  TypeDestinataireImpressionCourrier B = A;
  // The town and the custom gender differ, yet the two stay equal; a change of case in the name is
  // enough to part them.
  B.FChampsMaileva.Ville = u"Lyon"_s;
  B.FStrGenreDestinataireCustom = u"Parent"_s;
  EXPECT_TRUE(A.Equals(B));
  B.FNom = u"durand"_s;
  EXPECT_FALSE(A.Equals(B));
  EXPECT_EQ(TypeDestinataireImpressionCourrier().FGenreIndividu, -1);
  EXPECT_TRUE(TypeDestinataireImpressionCourrier().FChampsMaileva.RectoVerso);
}

TEST(Document, NomEnAscii) {
  TDocument Document(TGUID{});
  // Accented letters fall back to their base letter. The colon, slash and question mark are
  // removed without replacement, so the two spaces around the colon both remain.
  Document.SetNom(u"Élève : Zoé/Durand?"_s);
  EXPECT_EQ(Document.NomEnAscii(), u"Eleve  ZoeDurand"_s);
}

}  // namespace
