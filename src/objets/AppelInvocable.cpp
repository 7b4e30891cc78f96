/*
 * Carries a method call across a byte stream, on both the calling and the serving side. The client
 * copies in-values from its frame into containers and serialises them; the server rebuilds
 * containers from the request, invokes the method on them and serialises the out-values, which the
 * client copies back into its frame. Both sides share EcrireValeurs and LireValeurs, which must
 * visit parameters in exactly the same order because values are matched by order alone.
 */
#include "objets/AppelInvocable.h"

#include "objets/BinaryFormatter.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"

#include <memory>

namespace {

// The formatter is released through its own Free, so a plain unique_ptr with delete would not do.
struct TLibererFormateur {
  void operator()(TBinaryFormatter* AFormateur) const { AFormateur->Free(); }
};
using TFormateur = std::unique_ptr<TBinaryFormatter, TLibererFormateur>;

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

std::vector<TConteneurParametre*> CreerConteneurs(const TInfoMethodeServiceInvocable& AMethode) {
  std::vector<TConteneurParametre*> LConteneurs;
  LConteneurs.reserve(static_cast<std::size_t>(AMethode.GetNombreParametres()));
  try {
    for (Integer I = 0; I < AMethode.GetNombreParametres(); ++I)
      LConteneurs.push_back(AMethode.GetParametre(I)->CreerConteneur());
    // Coupling comes last because it needs the container of each parameter.
    AMethode.CouplerConteneurs(LConteneurs);
  } catch (...) {
    // Only the containers already created are released, last first; the vector's size tells how
    // many there are.
    for (Integer I = static_cast<Integer>(LConteneurs.size()) - 1; I >= 0; --I)
      AMethode.GetParametre(I)->LibererValeur(LConteneurs[static_cast<std::size_t>(I)], false);
    throw;
  }
  return LConteneurs;
}

void LibererConteneurs(const TInfoMethodeServiceInvocable& AMethode, std::vector<TConteneurParametre*>& AConteneurs,
                       bool ALiberer) {
  for (Integer I = static_cast<Integer>(AConteneurs.size()) - 1; I >= 0; --I)
    AMethode.GetParametre(I)->LibererValeur(AConteneurs[static_cast<std::size_t>(I)], ALiberer);
  // Emptying the vector makes a second release harmless, which the error path of ServirAppel
  // relies on.
  AConteneurs.clear();
}

void VerifierFin(TStream& AFlux, const QString& AService, const TInfoMethodeServiceInvocable& AMethode) {
  // Bytes left after the last expected value mean that the two sides disagree on the method's
  // parameters.
  const Int64 LReste = AFlux.GetSize() - AFlux.GetPosition();
  if (LReste != 0) throw Exception(RS_OctetsEnTrop, {AService, AMethode.Nom, LReste});
}

// The in-values in order, or the out-values from last to first.
void EcrireValeurs(const TInfoMethodeServiceInvocable& AMethode, const std::vector<TConteneurParametre*>& AConteneurs,
                   bool AReponse, IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  const Integer LNombre = AMethode.GetNombreParametres();
  for (Integer J = 0; J < LNombre; ++J) {
    // With three parameters a request visits 0, 1, 2 and a reply 2, 1, 0. A parameter that is both
    // in and out travels in both directions, and only the reply sets the last argument for it.
    const Integer I = AReponse ? LNombre - 1 - J : J;
    const TInfoParametreServiceInvocable& LParametre = *AMethode.GetParametre(I);
    if (AReponse ? Sortant(LParametre) : Entrant(LParametre))
      LParametre.SerialiserValeur(*AConteneurs[static_cast<std::size_t>(I)], AFormateur, AFormat,
                                  AReponse && LParametre.EstEntrantSortant());
  }
}

void LireValeurs(const TInfoMethodeServiceInvocable& AMethode, const std::vector<TConteneurParametre*>& AConteneurs,
                 bool AReponse, IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  const Integer LNombre = AMethode.GetNombreParametres();
  for (Integer J = 0; J < LNombre; ++J) {
    const Integer I = AReponse ? LNombre - 1 - J : J;
    const TInfoParametreServiceInvocable& LParametre = *AMethode.GetParametre(I);
    // The test and the order mirror EcrireValeurs; changing one alone would read values into the
    // wrong containers.
    if (AReponse ? Sortant(LParametre) : Entrant(LParametre))
      LParametre.DeserialiserValeur(*AConteneurs[static_cast<std::size_t>(I)], AFormateur, AFormat,
                                    AReponse && LParametre.EstEntrantSortant());
  }
}

} // namespace

TAppelClient::TAppelClient(const TInfoMethodeServiceInvocable& AMethode, TTrameAppel ATrame)
    : FMethode(AMethode), FTrame(ATrame), FConteneurs(CreerConteneurs(AMethode)) {
  for (Integer I = 0; I < FMethode.GetNombreParametres(); ++I) {
    const TInfoParametreServiceInvocable& LParametre = *FMethode.GetParametre(I);
    // Pure out-parameters are not copied: their incoming content is not part of the call.
    if (Entrant(LParametre))
      LParametre.CopierValeur(FTrame[static_cast<std::size_t>(I)], FConteneurs[static_cast<std::size_t>(I)]->AdresseValeur(), false);
  }
}

TAppelClient::~TAppelClient() { LibererConteneurs(FMethode, FConteneurs, false); }

TBytes TAppelClient::Requete(const IRef<IContexteSerialisation>& AContexte, TypeClasseFormatSerialisation AFormat) {
  TBytesStream LFlux;
  // The temporary formatter is freed at the end of this statement, before the bytes are taken from
  // the stream.
  EcrireValeurs(FMethode, FConteneurs, false, *CreerFormateur(LFlux, AContexte), AFormat);
  return LFlux.Bytes();
}

void TAppelClient::LireReponse(const TBytes& AReponse, const IRef<IContexteSerialisation>& AContexte,
                               TypeClasseFormatSerialisation AFormat) {
  TBytesStream LFlux(AReponse);
  LireValeurs(FMethode, FConteneurs, true, *CreerFormateur(LFlux, AContexte), AFormat);
  // Copying back starts only once the whole reply has been read, so a reply that fails to decode
  // leaves the caller's frame untouched.
  for (Integer I = FMethode.GetNombreParametres() - 1; I >= 0; --I) {
    const TInfoParametreServiceInvocable& LParametre = *FMethode.GetParametre(I);
    if (Sortant(LParametre))
      LParametre.CopierValeur(FConteneurs[static_cast<std::size_t>(I)]->AdresseValeur(), FTrame[static_cast<std::size_t>(I)], false);
  }
}

// Decodes, invokes and encodes in one go; any failure, including one raised by the method itself,
// releases the containers and reaches the caller as an exception.
TBytes ServirAppel(IInfoServiceInvocable& ADescription, Integer ANumero, const TBytes& ARequete,
                   const TInvocation& AInvoquer, const IRef<IContexteSerialisation>& AContexte,
                   TypeClasseFormatSerialisation AFormat) {
  // The number comes from the peer: GetMethode checks the bounds, IInterface's own are never served.
  TInfoMethodeServiceInvocable& LMethode = *ADescription.GetMethode(ANumero);
  if (ANumero < 3) throw Exception(RS_MethodeNonServie, {ADescription.GetNomService(), ANumero});
  std::vector<TConteneurParametre*> LConteneurs = CreerConteneurs(LMethode);
  try {
    TBytesStream LFlux(ARequete);
    {
      const TFormateur LFormateur = CreerFormateur(LFlux, AContexte);
      LireValeurs(LMethode, LConteneurs, false, *LFormateur, AFormat);
      // Checked before the invocation, so a request with surplus bytes has no effect.
      VerifierFin(LFlux, ADescription.GetNomService(), LMethode);
    }
    // The frame points straight into the containers: the method reads its arguments there and
    // leaves its results where EcrireValeurs picks them up.
    std::vector<void*> LTrame(LConteneurs.size());
    for (std::size_t I = 0; I < LConteneurs.size(); ++I) LTrame[I] = LConteneurs[I]->AdresseValeur();
    AInvoquer(LTrame);
    TBytesStream LReponse;
    EcrireValeurs(LMethode, LConteneurs, true, *CreerFormateur(LReponse, AContexte), AFormat);
    // If taking the bytes below throws, the handler finds an empty vector and releases nothing
    // twice.
    LibererConteneurs(LMethode, LConteneurs, true);
    return LReponse.Bytes();
  } catch (...) {
    LibererConteneurs(LMethode, LConteneurs, true);
    throw;
  }
}
