/*
 * Checks how printing errors are worded and handled, and how a font survives a failed drawing.
 * Exceptions are built and their messages compared, then passed to one handler, whose result and
 * journal of displayed messages show whether it treated the error and what the user saw. The last
 * test throws while a scoped guard holds a font and reads the font afterwards.
 */
#include "impression/mecanisme/ImpressionUtil.h"

#include "support/Leve.h"
#include "support/MessagesEssai.h"

#include <gtest/gtest.h>

namespace {

TEST(ExceptionsImpression, MessagesConstruits) {
  // Empty source texts are skipped, so three entries with an empty middle one give two lines after
  // the heading.
  EXPECT_EQ(EExceptionImpressionToutesSourcesIncompatibles({u"Un"_s, String(), u"Trois"_s}).Message(),
            u"Aucune donnée à imprimer !\r\nUn\r\nTrois"_s);
  // With nothing but empty texts the heading remains, line break included.
  EXPECT_EQ(EExceptionImpressionToutesSourcesIncompatibles({String(), String()}).Message(),
            u"Aucune donnée à imprimer !\r\n"_s);
  EXPECT_EQ(EExceptionImpressionAucunDestinataireValide(3).Message(),
            u"Aucun destinataire valide pour le type de sortie sélectionné\r\n3 invalide(s) plus de détails dans "
            u"l'aperçu"_s);
  EXPECT_EQ(EExceptionImpressionInterruption().Message(), u"Interruption impression utilisateur"_s);
  // The family is caught by its parents.
  EXPECT_LEVE(throw EAbortImpressionSource(u"refus"_s), EAbort, u"refus"_s);
  EXPECT_LEVE(throw EExceptionImpressionAucuneDonnee(), EExceptionImpression, u"Aucune donnée à imprimer !"_s);
}

TEST(ExceptionsImpression, Traiter) {
  struct TCas {
    std::shared_ptr<const std::exception> E;
    bool Traitee;
    QStringList Journal;
  };
  // An interruption or an already reported error counts as treated without showing anything. The
  // base class and EAbort return false, so the caller must deal with them.
  const std::vector<TCas> Cas{
      {std::make_shared<EExceptionImpressionInterruption>(), true, {}},
      {std::make_shared<EExceptionImpressionAucuneDonnee>(), true, {u"Aucune donnée à imprimer ! | "_s}},
      {std::make_shared<EExceptionImpressionImpossibleEspace>(String()),
       true,
       {u"Espace trop restreint sur la page. | Impression impossible !"_s}},
      {std::make_shared<EExceptionImpressionImpossibleEspace>(u"Bloc de 30 cm"_s),
       true,
       {u"Espace trop restreint sur la page.\r\nBloc de 30 cm | Impression impossible !"_s}},
      {std::make_shared<EExceptionImpressionErreur>(u"déjà dit"_s), true, {}},
      {std::make_shared<EExceptionImpressionAucunDestinataireValide>(2),
       true,
       {EExceptionImpressionAucunDestinataireValide(2).Message() + u" | "_s}},
      {std::make_shared<EExceptionImpression>(u"Bloc verrouillé demandé pour impression"_s), false, {}},
      {std::make_shared<EAbort>(String()), false, {}},
  };
  for (const TCas& C : Cas) {
    // A fresh journal per case keeps earlier messages out of the comparison.
    TJournalMessages Messages;
    EXPECT_EQ(TExceptionImpression::Traiter(*C.E), C.Traitee) << C.E->what();
    EXPECT_EQ(Messages.Journal, C.Journal);
  }
}

TEST(FontSauvegarde, RemetLaPoliceMemeApresUneErreur) {
  TFont Police;
  Police.SetName(u"Arial"_s);
  Police.SetHeight(-20);
  const auto DessinRate = [&] {
    // Declared before the changes, so unwinding restores both name and height.
    const TFontSauvegarde Sauvegarde(Police);
    Police.SetName(u"Courier"_s);
    Police.SetHeight(-8);
    throw EExceptionImpression(u"dessin"_s);
  };
  EXPECT_LEVE(DessinRate(), EExceptionImpression, u"dessin"_s);
  EXPECT_EQ(Police.GetName(), u"Arial"_s);
  EXPECT_EQ(Police.GetHeight(), -20);
}

}  // namespace
