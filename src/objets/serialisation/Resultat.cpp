#include "objets/serialisation/Resultat.h"

namespace {

const QString CCRLF = u"\r\n"_s;

}  // namespace

TTableauResultats TResultat::GetTousLesResultats() {
  TTableauResultats LTous;
  for (const IRef<IResultat>& LSousResultat : FSousResultats) {
    LTous.append(LSousResultat);
    LTous.append(LSousResultat->GetTousLesResultats());
  }
  return LTous;
}

std::unique_ptr<EResultat> TResultat::CreerException() {
  const IRef<IResultat> LMoi = Interroger<IResultat>(CommeInterface());
  if (EstAnnulation()) return std::make_unique<EResultatAnnulation>(LMoi);
  return std::make_unique<EResultat>(LMoi);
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
  for (const IRef<IResultat>& LSousResultat : FSousResultats)
    AFormateur.EcrireObjet(LSousResultat, AFormat);
}

void TResultat::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TObjetSerialisable::Deserialiser(AFormateur, AFormat);
  const Integer LNombre = AFormateur.LireInteger();
  for (Integer I = 0; I < LNombre; ++I)
    Ajouter(Interroger<IResultat>(AFormateur.LireObjet(AFormat)));
}

void TErreur_::AjouterDansErreur(IRef<IErreur>& AErreur, const QString& AMessage) {
  if (!AErreur) AErreur = TErreur::CreateMessage(AMessage);
  AErreur->Ajouter(Interroger<IResultat>(CommeInterface()));
}

IRef<IErreur> TErreur::CreateMessage(const QString& AMessage) {
  TErreur* const LErreur = Creer<TErreur>(true);
  LErreur->FMessage = AMessage;
  return LErreur;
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
  TErreurAnnulation* const LErreur = Creer<TErreurAnnulation>(true);
  LErreur->FMessage = AMessage;
  return LErreur;
}

EResultat::EResultat(const IRef<IResultat>& AResultat)
    : EExceptionSerialisable(AResultat ? AResultat->GetMessage() : QString()), FResultat(AResultat) {}

HRESULT EResultat::QueryInterface(const TGUID& AIID, void** AObjet) {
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
  FResultat = Interroger<IResultat>(AFormateur.LireObjet(AFormat));
  if (FResultat) SetMessage(FResultat->GetMessage());
}

QString FormaterResultat(const IRef<IResultat>& AResultat, TypeOptionsFormaterResultat AOptions) {
  QString LTexte = AResultat->GetMessage();
  const TTableauResultats LTous = AResultat->GetTousLesResultats();
  if (LTous.isEmpty()) return LTexte;
  if (AOptions.Contient(TypeOptionFormaterResultat::ofrUneLigne)) {
    QStringList LMessages;
    for (const IRef<IResultat>& LDetail : LTous)
      LMessages.append(LDetail->GetMessage());
    return LTexte + u" ("_s + RS_Detail.Chaine() + u' ' + LMessages.join(u" - "_s) + u')';
  }
  LTexte += CCRLF + CCRLF + RS_Detail.Chaine() + CCRLF;
  for (const IRef<IResultat>& LDetail : LTous)
    LTexte += CCRLF + LDetail->GetMessage();
  return LTexte;
}

QString TexteResultatEtDetails(const IRef<IResultat>& AResultat, bool AAvecEntetes, const QString& ASeparateur) {
  QString LTexte = AResultat->GetMessage();
  for (const IRef<IResultat>& LDetail : AResultat->GetTousLesResultats()) {
    LTexte += ASeparateur;
    if (const IRef<IEnteteResultat> LEntete = Interroger<IEnteteResultat>(LDetail); AAvecEntetes && LEntete)
      LTexte += LEntete->GetEntete() + CCRLF;
    LTexte += LDetail->GetMessage();
  }
  return LTexte;
}

void DeclarerMetaInfosResultat() {
  EResultat::DeclarerMetaInfoClasse();
  EResultatAnnulation::DeclarerMetaInfoClasse();
  TErreur::DeclarerMetaInfoClasse();
  TErreurAnnulation::DeclarerMetaInfoClasse();
}
