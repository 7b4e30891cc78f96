/*
 * Keeps results as a tree, turns a tree into an exception or into text, and writes and reads both
 * trees and exceptions. An exception holds a reference to its result and takes its message from it
 * when it is built or read back. The two text functions walk the flattened list from
 * GetTousLesResultats, so nesting does not show in their output. Each Deserialiser must read in
 * exactly the order in which its Serialiser writes, the base class's part first.
 */
#include "objets/serialisation/Resultat.h"

#include "noyau/traces/TraceInitialisationModule.h"

namespace {

const QString CCRLF = u"\r\n"_s;

}  // namespace

// Each sub-result is followed at once by its own descendants: with B (holding C) and D below this
// one, the list is B, C, D. The recursion ends only if no result is placed below itself.
TTableauResultats TResultat::GetTousLesResultats() {
  TTableauResultats Tous;
  for (const IRef<IResultat>& SousResultat : FSousResultats) {
    Tous.append(SousResultat);
    Tous.append(SousResultat->GetTousLesResultats());
  }
  return Tous;
}

std::unique_ptr<EResultat> TResultat::CreerException() {
  const IRef<IResultat> Moi = Interroger<IResultat>(CommeInterface());
  // EstAnnulation is virtual, so the class of the actual node picks the exception; a cancellation
  // further down the tree has no effect.
  if (EstAnnulation()) return std::make_unique<EResultatAnnulation>(Moi);
  return std::make_unique<EResultat>(Moi);
}

void TResultat::Ajouter(const IRef<IResultat>& AResultat) {
  if (AResultat) FSousResultats.append(AResultat);
}

void TResultat::AjouterA(const IRef<IResultat>& AResultat) {
  if (AResultat) AResultat->Ajouter(Interroger<IResultat>(CommeInterface()));
}

void TResultat::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TObjetSerialisable::Serialiser(AFormateur, AFormat);
  AFormateur.EcrireInteger(static_cast<Integer>(FSousResultats.size()));
  for (const IRef<IResultat>& SousResultat : FSousResultats)
    AFormateur.EcrireObjet(SousResultat, AFormat);
}

void TResultat::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TObjetSerialisable::Deserialiser(AFormateur, AFormat);
  const Integer Nombre = AFormateur.LireInteger();
  // The loop follows the count read, not the list's size: with three objects announced and one of
  // them dropped, all three are consumed and two are added.
  for (Integer I = 0; I < Nombre; ++I)
    Ajouter(LireObjetDe<IResultat>(AFormateur, AFormat));
}

void TErreur_::AjouterDansErreur(IRef<IErreur>& AErreur, const QString& AMessage) {
  // AMessage matters only on the first call. Later calls with the same variable find the summary
  // already made and just add to it.
  if (!AErreur) AErreur = TErreur::CreateMessage(AMessage);
  AErreur->Ajouter(Interroger<IResultat>(CommeInterface()));
}

IRef<IErreur> TErreur::CreateMessage(const QString& AMessage) {
  TErreur* const Erreur = Creer<TErreur>();
  Erreur->FMessage = AMessage;
  return Erreur;
}

void TErreur::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TErreur_::Serialiser(AFormateur, AFormat);
  AFormateur.EcrireString(FMessage);
}

void TErreur::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TErreur_::Deserialiser(AFormateur, AFormat);
  FMessage = AFormateur.LireString();
}

IRef<IErreur> TErreurAnnulation::CreateMessage(const QString& AMessage) {
  TErreurAnnulation* const Erreur = Creer<TErreurAnnulation>();
  Erreur->FMessage = AMessage;
  return Erreur;
}

// The message is taken now; a later SetResultat changes the result but not this message.
EResultat::EResultat(const IRef<IResultat>& AResultat)
    : EExceptionSerialisable(AResultat ? AResultat->GetMessage() : QString()), FResultat(AResultat) {}

HRESULT EResultat::QueryInterface(const TGUID& AIID, void** AObjet) {
  // The interface is a second base class, so the cast is needed to give the address of that part
  // of the object.
  if (AIID != IExceptionAvecResultat::IID) return EExceptionSerialisable::QueryInterface(AIID, AObjet);
  *AObjet = static_cast<IExceptionAvecResultat*>(this);
  return S_OK;
}

void EResultat::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  EExceptionSerialisable::Serialiser(AFormateur, AFormat);
  AFormateur.EcrireObjet(FResultat, AFormat);
}

void EResultat::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  EExceptionSerialisable::Deserialiser(AFormateur, AFormat);
  FResultat = LireObjetDe<IResultat>(AFormateur, AFormat);
  // With a nil result the message read by the base class stays.
  if (FResultat) SetMessage(FResultat->GetMessage());
}

QString FormaterResultat(const IRef<IResultat>& AResultat, TypeOptionsFormaterResultat AOptions) {
  QString Texte = AResultat->GetMessage();
  const TTableauResultats Tous = AResultat->GetTousLesResultats();
  if (Tous.isEmpty()) return Texte;
  if (AOptions.Contient(TypeOptionFormaterResultat::ofrUneLigne)) {
    QStringList Messages;
    for (const IRef<IResultat>& Detail : Tous)
      Messages.append(Detail->GetMessage());
    // Message "M" with details "a" and "b" gives "M (Détail : a - b)".
    return Texte + u" ("_s + RS_Detail.Chaine() + u' ' + Messages.join(u" - "_s) + u')';
  }
  Texte += CCRLF + CCRLF + RS_Detail.Chaine() + CCRLF;
  for (const IRef<IResultat>& Detail : Tous)
    Texte += CCRLF + Detail->GetMessage();
  return Texte;
}

QString TexteResultatEtDetails(const IRef<IResultat>& AResultat, bool AAvecEntetes, const QString& ASeparateur) {
  QString Texte = AResultat->GetMessage();
  // The separator precedes each detail, so a result without details gives its message alone. The
  // header of AResultat itself is not consulted.
  for (const IRef<IResultat>& Detail : AResultat->GetTousLesResultats()) {
    Texte += ASeparateur;
    if (const IRef<IEnteteResultat> Entete = Interroger<IEnteteResultat>(Detail); AAvecEntetes && Entete)
      Texte += Entete->GetEntete() + CCRLF;
    Texte += Detail->GetMessage();
  }
  return Texte;
}

void DeclarerMetaInfosResultat() {
  TracerInitialisationModule(u"Initialisation du module Resultat."_s);
  EResultat::DeclarerMetaInfoClasse();
  EResultatAnnulation::DeclarerMetaInfoClasse();
  TErreur::DeclarerMetaInfoClasse();
  TErreurAnnulation::DeclarerMetaInfoClasse();
}
