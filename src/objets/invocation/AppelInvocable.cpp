/*
 * Carries one method call between two sides as bytes. The client copies the in-values from the
 * caller's frame into containers and writes them as a request; the server reads them into its own
 * containers, invokes the method on these and writes the out-values as a reply, which the client
 * copies back into the frame. Writing and reading share one traversal, so both sides agree on the
 * order of values without any being named in the stream. The addresses in the client's frame must
 * stay valid until the reply has been read.
 */
#include "objets/invocation/AppelInvocable.h"

#include "objets/serialisation/BinaryFormatter.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/Possession.h"

namespace {

using TFormateur = TPossede<TBinaryFormatter>;

// The formatter is handed the stream's address, so the stream has to outlive it; callers declare
// the stream first.
TFormateur CreerFormateur(TStream& AFlux, const IRef<IContexteSerialisation>& AContexte) {
  TFormateur Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &AFlux, false));
  Formateur->SetContexte(AContexte);
  return Formateur;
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
  // Reserving up front means push_back never reallocates, so it cannot fail between the creation
  // of a container and its recording in the list.
  LConteneurs.reserve(static_cast<std::size_t>(AMethode.GetNombreParametres()));
  // Releases the containers made so far if a later creation or the coupling throws. It must be
  // cancelled on success, or the list would be emptied on the way out.
  TALaSortie Liberer([&] { LibererConteneurs(AMethode, LConteneurs, false); });
  for (Integer I = 0; I < AMethode.GetNombreParametres(); ++I)
    LConteneurs.push_back(AMethode.GetParametre(I)->CreerConteneur());
  // Comes after the loop because the coupling receives the full list of containers.
  AMethode.CouplerConteneurs(LConteneurs);
  Liberer.Annuler();
  return LConteneurs;
}

// Bytes left after the last in-value show that the two sides disagree about the parameters, so the
// call is refused with the number of extra bytes.
void VerifierFin(TStream& AFlux, const QString& AService, const TInfoMethodeServiceInvocable& AMethode) {
  const Int64 Reste = AFlux.GetSize() - AFlux.GetPosition();
  if (Reste != 0) throw Exception(RS_OctetsEnTrop, {AService, AMethode.Nom, Reste});
}

// Runs AAction(parameter, container, in place) over the in-values in order, or the out-values from last to
// first.
template <class F>
void ParcourirValeurs(const TInfoMethodeServiceInvocable& AMethode,
                      const std::vector<TConteneurParametre*>& AConteneurs, bool AReponse, F&& AAction) {
  const Integer Nombre = AMethode.GetNombreParametres();
  for (Integer J = 0; J < Nombre; ++J) {
    // With three parameters, a request visits 0, 1, 2 and a reply 2, 1, 0. Changing either order
    // alters the byte layout, so both peers would have to change together.
    const Integer I = AReponse ? Nombre - 1 - J : J;
    const TInfoParametreServiceInvocable& Parametre = *AMethode.GetParametre(I);
    // The in-place flag is true only for an in-out parameter in a reply, when its container
    // already holds the value that went in.
    if (AReponse ? Sortant(Parametre) : Entrant(Parametre))
      AAction(Parametre, *AConteneurs[static_cast<std::size_t>(I)], AReponse && Parametre.EstEntrantSortant());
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
    const TInfoParametreServiceInvocable& Parametre = *FMethode.GetParametre(I);
    // Parameters that are only out are not copied from the frame; their containers stay as created
    // until the reply fills them.
    if (Entrant(Parametre))
      Parametre.CopierValeur(FTrame[static_cast<std::size_t>(I)],
                             FConteneurs[static_cast<std::size_t>(I)]->AdresseValeur(), false);
  }
}

TAppelClient::~TAppelClient() { LibererConteneurs(FMethode, FConteneurs, false); }

TBytes TAppelClient::Requete(const IRef<IContexteSerialisation>& AContexte, TypeClasseFormatSerialisation AFormat) {
  TBytesStream LFlux;
  // The temporary formatter is destroyed at the end of this statement, before the stream's bytes
  // are taken.
  EcrireValeurs(FMethode, FConteneurs, false, *CreerFormateur(LFlux, AContexte), AFormat);
  return LFlux.Bytes();
}

void TAppelClient::LireReponse(const TBytes& AReponse, const IRef<IContexteSerialisation>& AContexte,
                               TypeClasseFormatSerialisation AFormat) {
  TBytesStream LFlux(AReponse);
  // The whole reply is read into the containers before the frame is touched, so a reply that fails
  // to read leaves the caller's variables as they were.
  LireValeurs(FMethode, FConteneurs, true, *CreerFormateur(LFlux, AContexte), AFormat);
  for (Integer I = FMethode.GetNombreParametres() - 1; I >= 0; --I) {
    const TInfoParametreServiceInvocable& Parametre = *FMethode.GetParametre(I);
    if (Sortant(Parametre))
      Parametre.CopierValeur(FConteneurs[static_cast<std::size_t>(I)]->AdresseValeur(),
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
  // Declared after the list, so it runs before the list is destroyed, on normal return as well as
  // when reading, invoking or writing throws. The out-values thus live until the reply is written.
  const TALaSortie Liberer([&] { LibererConteneurs(LMethode, LConteneurs, true); });
  TBytesStream LFlux(ARequete);
  {
    const TFormateur Formateur = CreerFormateur(LFlux, AContexte);
    LireValeurs(LMethode, LConteneurs, false, *Formateur, AFormat);
    // Checked before the invocation, so a request with extra bytes is refused before the method
    // has had any effect.
    VerifierFin(LFlux, ADescription.GetNomService(), LMethode);
  }
  // Each slot points at the value inside a container, so what the method writes to its
  // out-parameters lands where the reply is then read from, with no copy back.
  std::vector<void*> Trame(LConteneurs.size());
  for (std::size_t I = 0; I < LConteneurs.size(); ++I)
    Trame[I] = LConteneurs[I]->AdresseValeur();
  AInvoquer(Trame);
  TBytesStream Reponse;
  EcrireValeurs(LMethode, LConteneurs, true, *CreerFormateur(Reponse, AContexte), AFormat);
  return Reponse.Bytes();
}
