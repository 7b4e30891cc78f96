/*
 * Checks how exceptions travel as bytes. ExceptionEnOctets writes the class name in capitals and
 * then the fields, and OctetsEnException builds a new exception owned by the caller. A
 * serialisable exception returns as its own class, another one returns inside
 * EExceptionRendueSerialisable, and one that carries a result brings the result back with it.
 * Bytes that do not describe an exception are refused.
 */
#include "objets/serialisation/ExceptionSerialisable.h"

#include "objets/serialisation/BinaryFormatter.h"
#include "objets/serialisation/Resultat.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

TBytes Chaine(const char* ATexte) {
  const TBytes LOctets(ATexte);
  // Builds a string as it appears on the wire. The length is copied in native byte order, so this
  // matches the little-endian format only on a little-endian machine.
  const Integer Longueur = static_cast<Integer>(LOctets.size());
  return TBytes(reinterpret_cast<const char*>(&Longueur), 4) + LOctets;
}

TEST(EExceptionSerialisable, UneExceptionSerialisableRevientCommeSaPropreClasse) {
  const TBytes LOctets = ExceptionEnOctets(EExceptionSerialisableAvecTitre(u"M"_s, u"T"_s), nullptr);
  EXPECT_EQ(LOctets, Chaine("EEXCEPTIONSERIALISABLEAVECTITRE") + Chaine("M") + Chaine("T"));

  const std::unique_ptr<Exception> LLue = OctetsEnException(LOctets, nullptr);
  // Must stop the test on failure, because the static_cast below is valid only for this exact
  // class.
  ASSERT_EQ(LLue->NomClasse(), u"EExceptionSerialisableAvecTitre"_s);
  EXPECT_EQ(static_cast<const EExceptionSerialisableAvecTitre&>(*LLue).Titre(), u"T"_s);
  // LLue is known only as an Exception, and throwing *LLue would slice it; Relancer has to throw
  // the real class, which is what the exact check looks for.
  EXPECT_LEVE_EXACTE(LLue->Relancer(), EExceptionSerialisableAvecTitre, u"M"_s);
}

TEST(EExceptionSerialisable, UneAutreExceptionVoyageRendueSerialisable) {
  const TBytes LOctets = ExceptionEnOctets(EConvertError(u"'x' n'est pas un nombre"_s), nullptr);
  const std::unique_ptr<Exception> Lue = OctetsEnException(LOctets, nullptr);
  const auto* Rendue = dynamic_cast<const EExceptionRendueSerialisable*>(Lue.get());
  ASSERT_TRUE(Rendue);
  EXPECT_EQ(Rendue->Message(), u"'x' n'est pas un nombre"_s);
  EXPECT_EQ(Rendue->NomClasseExceptionOrigine(), u"EConvertError"_s);
}

TEST(EExceptionSerialisable, DesOctetsHostilesSontRefusesClairement) {
  // In turn: an unknown class, a message without the field that follows it, a reference-counted
  // object that a unique_ptr cannot own, and a null object.
  const struct {
    TBytes Octets;
    const char16_t* Message;
  } LCas[] = {
      {Chaine("EINCONNUE") + Chaine("M"),
       u"Les méta-informations de nom \"EINCONNUE\" sont incomplètes ou manquantes."},
      {Chaine("EEXCEPTIONRENDUESERIALISABLE") + Chaine("M"), u"Erreur de lecture du flux"},
      {Chaine("TERREUR") + TBytes(4, '\0') + Chaine("M"),
       u"L'objet lu de classe TErreur se libère avec sa dernière référence : il se lit avec LireObjet, pas LireInstance"},
      {Chaine("NIL"), u"L'objet lu de classe nil n'est pas une exception"},
  };
  for (const auto& C : LCas)
    EXPECT_LEVE(OctetsEnException(C.Octets, nullptr), Exception, QString::fromUtf16(C.Message))
        << C.Octets.toStdString();
}

TEST(EExceptionSerialisable, LesReferencesNeLaLiberentPasEtSaDeclarationEstUnique) {
  auto* LException = new EExceptionSerialisable(u"M"_s);
  {
    IRef<IFSTout> Ref = static_cast<IFSTout*>(LException);
    IRef<IAvecMetaInfoClasse> Autre = Interroger<IAvecMetaInfoClasse>(Ref);
    ASSERT_TRUE(Autre);
    EXPECT_EQ(Autre->GetMetaInfoClasse(), EExceptionSerialisable::DeclarerMetaInfoClasse());
    EXPECT_FALSE(Interroger<IResultat>(Ref));
  }
  // Both references were released when the block ended, yet the exception is still alive: its
  // owner frees it explicitly.
  EXPECT_EQ(LException->Message(), u"M"_s);
  LException->Free();
}

TEST(EResultat, UnResultatPorteParUneExceptionRevientAvecSaClasse) {
  const IRef<IResultat> LErreur = TErreurAnnulation::CreateMessage(u"Annulé"_s);
  const std::unique_ptr<EResultat> LException = LErreur->CreerException();
  // CreerException chooses the exception class that matches the result, here a cancellation.
  ASSERT_TRUE(dynamic_cast<EResultatAnnulation*>(LException.get()));
  EXPECT_EQ(LException->Message(), u"Annulé"_s);
  // The same object, seen through one interface pointer.
  EXPECT_EQ(Interroger<IErreur>(LException->GetResultat()), Interroger<IErreur>(LErreur));

  // Passes through bytes, so what is checked below is a new exception with a new result, not the
  // objects above.
  const std::unique_ptr<Exception> LLue = OctetsEnException(ExceptionEnOctets(*LException, nullptr), nullptr);
  auto* const ResultatLu = dynamic_cast<EResultatAnnulation*>(LLue.get());
  ASSERT_TRUE(ResultatLu);
  ASSERT_TRUE(ResultatLu->Resultat());
  EXPECT_TRUE(ResultatLu->Resultat()->EstAnnulation());
  EXPECT_EQ(ResultatLu->Message(), u"Annulé"_s);
  EXPECT_LEVE_EXACTE(LLue->Relancer(), EResultatAnnulation, u"Annulé"_s);
}

}  // namespace
