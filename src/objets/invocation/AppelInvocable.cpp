#include "objets/invocation/AppelInvocable.h"

#include "objets/serialisation/BinaryFormatter.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/Possession.h"

namespace {

using TFormateur = TPossede<TBinaryFormatter>;

TFormateur CreerFormateur(TStream& AFlux, const IRef<IContexteSerialisation>& AContexte) {
  TFormateur LFormateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &AFlux, false));
  LFormateur->SetContexte(AContexte);
  return LFormateur;
}

bool Entrant(const TInfoParametreServiceInvocable& AParametre) {
  return AParametre.Modes.Contient(TypeModeParametre::mpEntrant);
}
bool Sortant(const TInfoParametreServiceInvocable& AParametre) {
  return AParametre.Modes.Contient(TypeModeParametre::mpSortant);
}

void LibererConteneurs(const TInfoMethodeServiceInvocable& AMethode, std::vector<TConteneurParametre*>& AConteneurs,
                       bool ALiberer) {
  for (Integer I = static_cast<Integer>(AConteneurs.size()) - 1; I >= 0; --I)
    AMethode.GetParametre(I)->LibererValeur(AConteneurs[static_cast<std::size_t>(I)], ALiberer);
  AConteneurs.clear();
}

std::vector<TConteneurParametre*> CreerConteneurs(const TInfoMethodeServiceInvocable& AMethode) {
  std::vector<TConteneurParametre*> LConteneurs;
  LConteneurs.reserve(static_cast<std::size_t>(AMethode.GetNombreParametres()));
  TALaSortie LLiberer([&] { LibererConteneurs(AMethode, LConteneurs, false); });
  for (Integer I = 0; I < AMethode.GetNombreParametres(); ++I)
    LConteneurs.push_back(AMethode.GetParametre(I)->CreerConteneur());
  AMethode.CouplerConteneurs(LConteneurs);
  LLiberer.Annuler();
  return LConteneurs;
}

void VerifierFin(TStream& AFlux, const QString& AService, const TInfoMethodeServiceInvocable& AMethode) {
  const Int64 LReste = AFlux.GetSize() - AFlux.GetPosition();
  if (LReste != 0) throw Exception(RS_OctetsEnTrop, {AService, AMethode.Nom, LReste});
}

// Runs AAction(parameter, container, in place) over the in-values in order, or the out-values from last to
// first.
template <class F>
void ParcourirValeurs(const TInfoMethodeServiceInvocable& AMethode,
                      const std::vector<TConteneurParametre*>& AConteneurs, bool AReponse, F&& AAction) {
  const Integer LNombre = AMethode.GetNombreParametres();
  for (Integer J = 0; J < LNombre; ++J) {
    const Integer I = AReponse ? LNombre - 1 - J : J;
    const TInfoParametreServiceInvocable& LParametre = *AMethode.GetParametre(I);
    if (AReponse ? Sortant(LParametre) : Entrant(LParametre))
      AAction(LParametre, *AConteneurs[static_cast<std::size_t>(I)], AReponse && LParametre.EstEntrantSortant());
  }
}

void EcrireValeurs(const TInfoMethodeServiceInvocable& AMethode, const std::vector<TConteneurParametre*>& AConteneurs,
                   bool AReponse, IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  ParcourirValeurs(AMethode, AConteneurs, AReponse,
                   [&](const TInfoParametreServiceInvocable& AParametre, TConteneurParametre& AConteneur,
                       bool AEnPlace) { AParametre.SerialiserValeur(AConteneur, AFormateur, AFormat, AEnPlace); });
}

void LireValeurs(const TInfoMethodeServiceInvocable& AMethode, const std::vector<TConteneurParametre*>& AConteneurs,
                 bool AReponse, IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  ParcourirValeurs(AMethode, AConteneurs, AReponse,
                   [&](const TInfoParametreServiceInvocable& AParametre, TConteneurParametre& AConteneur,
                       bool AEnPlace) { AParametre.DeserialiserValeur(AConteneur, AFormateur, AFormat, AEnPlace); });
}

}  // namespace

TAppelClient::TAppelClient(const TInfoMethodeServiceInvocable& AMethode, TTrameAppel ATrame)
    : FMethode(AMethode), FTrame(ATrame), FConteneurs(CreerConteneurs(AMethode)) {
  for (Integer I = 0; I < FMethode.GetNombreParametres(); ++I) {
    const TInfoParametreServiceInvocable& LParametre = *FMethode.GetParametre(I);
    if (Entrant(LParametre))
      LParametre.CopierValeur(FTrame[static_cast<std::size_t>(I)],
                              FConteneurs[static_cast<std::size_t>(I)]->AdresseValeur(), false);
  }
}

TAppelClient::~TAppelClient() { LibererConteneurs(FMethode, FConteneurs, false); }

TBytes TAppelClient::Requete(const IRef<IContexteSerialisation>& AContexte, TypeClasseFormatSerialisation AFormat) {
  TBytesStream LFlux;
  EcrireValeurs(FMethode, FConteneurs, false, *CreerFormateur(LFlux, AContexte), AFormat);
  return LFlux.Bytes();
}

void TAppelClient::LireReponse(const TBytes& AReponse, const IRef<IContexteSerialisation>& AContexte,
                               TypeClasseFormatSerialisation AFormat) {
  TBytesStream LFlux(AReponse);
  LireValeurs(FMethode, FConteneurs, true, *CreerFormateur(LFlux, AContexte), AFormat);
  for (Integer I = FMethode.GetNombreParametres() - 1; I >= 0; --I) {
    const TInfoParametreServiceInvocable& LParametre = *FMethode.GetParametre(I);
    if (Sortant(LParametre))
      LParametre.CopierValeur(FConteneurs[static_cast<std::size_t>(I)]->AdresseValeur(),
                              FTrame[static_cast<std::size_t>(I)], false);
  }
}

TBytes ServirAppel(IInfoServiceInvocable& ADescription, Integer ANumero, const TBytes& ARequete,
                   const TInvocation& AInvoquer, const IRef<IContexteSerialisation>& AContexte,
                   TypeClasseFormatSerialisation AFormat) {
  // The number comes from the peer: GetMethode checks the bounds, IInterface's own are never served.
  TInfoMethodeServiceInvocable& LMethode = *ADescription.GetMethode(ANumero);
  if (ANumero < 3) throw Exception(RS_MethodeNonServie, {ADescription.GetNomService(), ANumero});
  std::vector<TConteneurParametre*> LConteneurs = CreerConteneurs(LMethode);
  const TALaSortie LLiberer([&] { LibererConteneurs(LMethode, LConteneurs, true); });
  TBytesStream LFlux(ARequete);
  {
    const TFormateur LFormateur = CreerFormateur(LFlux, AContexte);
    LireValeurs(LMethode, LConteneurs, false, *LFormateur, AFormat);
    VerifierFin(LFlux, ADescription.GetNomService(), LMethode);
  }
  std::vector<void*> LTrame(LConteneurs.size());
  for (std::size_t I = 0; I < LConteneurs.size(); ++I)
    LTrame[I] = LConteneurs[I]->AdresseValeur();
  AInvoquer(LTrame);
  TBytesStream LReponse;
  EcrireValeurs(LMethode, LConteneurs, true, *CreerFormateur(LReponse, AContexte), AFormat);
  return LReponse.Bytes();
}
