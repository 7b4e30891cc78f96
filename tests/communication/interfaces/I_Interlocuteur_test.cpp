/*
 * Checks that the exception parameter of the constraint check is passed from one subscriber to the
 * next. The first part reads the declared metadata of that parameter, the second broadcasts one
 * call to two subscribers and compares what each saw. The shared state is the exception pointer:
 * the caller starts it at null, the first refusal fills it, and later subscribers can read it.
 */
#include "communication/interfaces/I_Interlocuteur.h"

#include "support/Leve.h"
#include "objets/invocation/DeclarationsMetaInfosInvocation.h"

#include <gtest/gtest.h>

namespace {

// Refuses the caller unless an earlier subscriber already did; records what it saw.
class TContrainteEssai final : public TImplemente<TObjetInterfacable, IAbonneInterlocuteur> {
  NORVIK_CLASSE(TContrainteEssai, TObjetInterfacable);
  TContrainteEssai(QStringList& AJournal, QString ANom)
      : TImplemente(true), FJournal(AJournal), FNom(std::move(ANom)) {}

  void SurConnexion(IRef<IInterlocuteur>) override {}
  void SurDeconnexion(IRef<IInterlocuteur>) override {}
  // An exception already present is left alone; replacing it would lose the first refusal and leak
  // the object. The one created here passes to the caller, which has to free it.
  void SurVerificationContraintesApplicatives(const TGUID&, EExceptionSerialisable*& AException) override {
    FJournal << FNom + u" voit "_s + (AException ? AException->Message() : u"rien"_s);
    if (!AException) AException = new EExceptionSerialisable(u"refusé par "_s + FNom);
  }
  void SurAjoutIdentifiantImage(const TGUID&) override {}
  void SurSuppressionIdentifiantImage(const TGUID&) override {}
  void SurTrace(const String&) override {}
  void SurErreur(IRef<IInterlocuteur>, const String&, TypeGenresErreurInterlocuteur) override {}
  void SurEnvoiNotification(IRef<IInterlocuteur>, const TGUID&, Integer, bool&) override {}
  void SurActivationConnecteur() override {}
  void SurDesactivationConnecteur() override {}

private:
  QStringList& FJournal;
  QString FNom;
};

TEST(AbonneInterlocuteur, LExceptionPasseDUnAbonneALAutre) {
  // The declarations come first because the lookup by IID below relies on them.
  DeclarerMetaInfosInvocation();
  DeclarerMetaInfosInterlocuteur();
  TInfoParametreServiceInvocable* const Parametre = ServiceInvocable(IAbonneInterlocuteur::IID)
                                                        .Description
                                                        ->TrouverMethode(u"SurVerificationContraintesApplicatives"_s)
                                                        ->GetParametre(1);
  using enum TypeModeParametre;
  // Parameters are numbered from 0, so 1 is AException; as a reference to a pointer it is declared
  // as going in as well as out.
  EXPECT_EQ(Parametre->Modes, (TypeModesParametre{mpEntrant, mpSortant, mpParReference}));
  EXPECT_EQ(dynamic_cast<TObject*>(Parametre->Serialisateur())->ClassName(), u"TSerialisateurParametreObject"_s);

  const auto Invocateur =
      CreerInvocateurMultiple<IAbonneInterlocuteur>(TypeGestionExceptionInvocationMultiple::geiPoursuivre);
  QStringList Journal;
  Invocateur.Abonner(Creer<TContrainteEssai>(Journal, u"a"_s));
  Invocateur.Abonner(Creer<TContrainteEssai>(Journal, u"b"_s));
  // Has to start at null, since the subscribers take another value for an earlier refusal.
  EExceptionSerialisable* Refus = nullptr;
  Invocateur.Diffuseur()->SurVerificationContraintesApplicatives(TGUID(), Refus);
  ASSERT_NE(Refus, nullptr);
  EXPECT_EQ(Refus->Message(), u"refusé par a"_s);
  EXPECT_EQ(Journal, (QStringList{u"a voit rien"_s, u"b voit refusé par a"_s}));
  // Released only after its message has been compared; no subscriber kept it.
  Refus->Free();
}

}  // namespace
