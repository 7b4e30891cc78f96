/*
 * Words the outcome of a run of mails, and saves and restores it. The two families of results
 * share SerialiserComptes, DeserialiserComptes and Resume, a TTextesResume giving the wording of
 * each. The counts come from SetNombres, from a formatter or from LireDepuisXml, and the message
 * methods read them as they stand at that time. TResultatEnvoiCourrier adds the user, an HTML
 * summary and the XML form of the journal, where EcrireDansXml and LireDepuisXml must agree on the
 * names of elements and attributes.
 */
#include "messagerie/serveur/ResultatEnvoiMailServeur.h"

#include "courrier/envoi/ImplResultatEnvoiCourriersHtml.h"
#include "objets/metainfo/Formateur.h"
#include "objets/xml/XMLUtils.h"
#include "plateforme/Format.h"
#include "plateforme/Nombres.h"
#include "securite/identifiants/Type_LoginOffusque.h"

namespace {

const String CRLF = u"\r\n"_s;

// The order is the format: successes, failures, number of recipients, then that many strings.
// DeserialiserComptes reads in this same order, so a change to one must be made in the other.
void SerialiserComptes(IFormatter& AFormateur, Integer ASucces, Integer AEchecs,
                       const TypeEnsemble<String>& ADestinataires) {
  AFormateur.EcrireInt32(ASucces);
  AFormateur.EcrireInt32(AEchecs);
  AFormateur.EcrireInt32(ADestinataires.Nombre);
  for (const String& Destinataire : ADestinataires)
    AFormateur.EcrireString(Destinataire);
}

// The number read drives the loop, so zero or less reads no string. The set is not emptied first:
// recipients already in it stay.
void DeserialiserComptes(IFormatter& AFormateur, Integer& ASucces, Integer& AEchecs,
                         TypeEnsemble<String>& ADestinataires) {
  ASucces = AFormateur.LireInt32();
  AEchecs = AFormateur.LireInt32();
  const Integer Nombre = AFormateur.LireInt32();
  for (Integer I = 0; I < Nombre; ++I)
    ADestinataires.Inclure(AFormateur.LireString());
}

// The texts in which the two summaries differ.
struct TTextesResume {
  // A text in _D takes one number, the total; a text in _DD takes two, the count concerned and
  // then the total. The members are references, so the resources bound to them must outlive the
  // table.
  const TChaineRessource& UnSucces;
  const TChaineRessource& TousSucces_D;
  const TChaineRessource& UnSuccesSur_D;
  const TChaineRessource& SuccesSur_DD;
  const TChaineRessource& EchecsSur_DD;
};

const TTextesResume TextesRemisAuServeur{ResultatEnvoiMailServeur_RS_UnRemis, ResultatEnvoiMailServeur_RS_TousRemis_D,
                                         ResultatEnvoiMailServeur_RS_UnRemisSur_D,
                                         ResultatEnvoiMailServeur_RS_RemisSur_DD,
                                         ResultatEnvoiMailServeur_RS_EchecsSur_DD};
const TTextesResume TextesEnvoyes{ResultatEnvoiCourrier_RS_UnEnvoye, ResultatEnvoiCourrier_RS_TousEnvoyes_D,
                                  ResultatEnvoiCourrier_RS_UnEnvoyeSur_D, ResultatEnvoiCourrier_RS_EnvoyesSur_DD,
                                  ResultatEnvoiCourrier_RS_CertainsNonEnvoyes_DD};

// The special cases go first, so the last return is reached with at least one success and one
// failure. Example: 1 success and 2 failures make a total of 3, hence UnSuccesSur_D with 3, a line
// break, then EchecsSur_DD with 2 and 3. With 0 and 1, the answer is the text of the single
// failure.
String Resume(Integer ASucces, Integer AEchecs, const TTextesResume& ATextes) {
  const Integer Total = ASucces + AEchecs;
  if (Total == 0) return ResultatEnvoiMailServeur_RS_AucunEnvoi;
  if (ASucces == 0)
    return Total == 1 ? String(ResultatEnvoiMailServeur_RS_UnEchecSeul)
                      : Format(ResultatEnvoiMailServeur_RS_ToutEchec_D, {Total});
  if (AEchecs == 0) return Total == 1 ? String(ATextes.UnSucces) : Format(ATextes.TousSucces_D, {Total});
  const String Succes = ASucces == 1 ? Format(ATextes.UnSuccesSur_D, {Total})
                                     : Format(ATextes.SuccesSur_DD, {ASucces, Total});
  return Succes + CRLF +
         (AEchecs == 1 ? Format(ResultatEnvoiMailServeur_RS_UnEchecSur_D, {Total})
                       : Format(ATextes.EchecsSur_DD, {AEchecs, Total}));
}

String TexteDuNoeud(const IDOMNode& ANoeud) { return TXMLUtils::ValeurTexte(ANoeud, String(), String()); }

// The text of the element's first child as a decimal number.
Integer NombreDuNoeud(const IDOMNode& ANoeud) {
  // An element without a child hands an empty text to StrToInt, instead of nodeValue being called
  // on a nil node.
  const IDOMNode Fils = ANoeud.firstChild();
  return StrToInt(Fils ? Fils.nodeValue() : String());
}

}  // namespace

void TResultatEnvoiMailServeur::SetNombres(Integer ANombreSucces, Integer ANombreEchecs) {
  FNombreSucces = ANombreSucces;
  FNombreEchecs = ANombreEchecs;
}

QString TResultatEnvoiMailServeur::GetMessage() {
  String Resultat = Resume(FNombreSucces, FNombreEchecs, TextesRemisAuServeur);
  // The recipients are named only when something failed; after a full success they are left out
  // even if the set is filled.
  if (FNombreSucces + FNombreEchecs > 0 && FNombreEchecs != 0) Resultat += TexteDestinatairesConcernes(FDestinataires);
  return Resultat;
}

void TResultatEnvoiMailServeur::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  // The inherited part goes first, here and in Deserialiser: the values are read back in sequence,
  // and another order would shift all those that follow.
  TResultat::Serialiser(AFormateur, AFormat);
  SerialiserComptes(AFormateur, FNombreSucces, FNombreEchecs, FDestinataires);
}

void TResultatEnvoiMailServeur::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TResultat::Deserialiser(AFormateur, AFormat);
  DeserialiserComptes(AFormateur, FNombreSucces, FNombreEchecs, FDestinataires);
}

String TResultatEnvoiCourrierBase::ResumeTexte() const { return Resume(FNombreSucces, FNombreEchecs, TextesEnvoyes); }

QString TResultatEnvoiCourrierBase::GetMessageResultat() {
  String Resultat = ResumeTexte();
  if (FNombreEchecs != 0) Resultat += TexteDestinatairesConcernes(FDestinataires);
  return Resultat;
}

void TResultatEnvoiCourrierBase::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TResultat::Serialiser(AFormateur, AFormat);
  SerialiserComptes(AFormateur, FNombreSucces, FNombreEchecs, FDestinataires);
}

void TResultatEnvoiCourrierBase::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TResultat::Deserialiser(AFormateur, AFormat);
  DeserialiserComptes(AFormateur, FNombreSucces, FNombreEchecs, FDestinataires);
}

void TResultatEnvoiCourrier::SetUtilisateur(Byte AGenre, Integer AIdentifiant) {
  FGenreUtilisateur = AGenre;
  FIdentUtilisateur = AIdentifiant;
}

void TResultatEnvoiCourrier::SetNombres(Integer ANombreSucces, Integer ANombreEchecs) {
  FNombreSucces = ANombreSucces;
  FNombreEchecs = ANombreEchecs;
}

String TResultatEnvoiCourrier::GetResumeHtml() {
  const Integer Total = FNombreSucces + FNombreEchecs;
  String Titre;
  String Couleur;
  String Texte;
  // Titre and Couleur stay empty in this case. The style then holds a colour without a value,
  // which a browser ignores, and the text keeps the inherited colour.
  if (Total == 0) {
    Texte = ResultatEnvoiMailServeur_RS_AucunEnvoi;
  } else if (FNombreEchecs == 0) {
    Titre = ResultatEnvoiCourrier_RS_EnvoiTermine;
    Couleur = u"#000000"_s;
    Texte = ResumeTexte();
  } else {
    Titre = ResultatEnvoiCourrier_RS_EnvoiEchoue;
    Couleur = u"#FF0000"_s;
    // The title already tells of the failure, so a partial success gives only the failed share: 8
    // successes and 2 failures show 2 out of 10. ResumeTexte would add a line for the 8, set apart
    // by a line break that HTML shows as a space.
    Texte = FNombreSucces > 0 ? Format(ResultatEnvoiCourrier_RS_CertainsNonEnvoyes_DD, {FNombreEchecs, Total})
                              : ResumeTexte();
  }
  return Format(u"<p><span style=\"font-size: 24px;font-weight: bold;\">%0:s</span><br/>"
                "<span style=\"color: %1:s;\">%2:s</span></p>"_s,
                {Titre, Couleur, Texte});
}

QString TResultatEnvoiCourrier::GetMessageJournal() {
  return FormaterResultat(IRef<IResultat>(static_cast<TResultat*>(this)), {});
}

void TResultatEnvoiCourrier::EcrireDansXml(const IDOMElement& ANoeud) {
  ANoeud.setAttribute(u"genreUtilisateur"_s, String::number(FGenreUtilisateur));
  ANoeud.setAttribute(u"identUtilisateur"_s, String::number(FIdentUtilisateur));
  TXMLUtils::AjouterNoeudInt(ANoeud, u"NbSucces"_s, FNombreSucces);
  TXMLUtils::AjouterNoeudInt(ANoeud, u"NbEchec"_s, FNombreEchecs);
  const IDOMNode Destinataires = TXMLUtils::AjouterNoeudFils(ANoeud, u"Destinataires"_s);
  // Each recipient is written in the hexadecimal form of TypeLoginOffusque, not in clear;
  // LireDepuisXml reverses this with CreateHexa and EnClair.
  for (const String& Destinataire : FDestinataires)
    TXMLUtils::AjouterNoeudTexte(Destinataires, u"Destinataire"_s,
                                 TypeLoginOffusque::Create(Destinataire).ValeurHexa());
  const IDOMNode Erreurs = TXMLUtils::AjouterNoeudFils(ANoeud, u"Erreurs"_s);
  // Only the message of a sub-result is kept. Read back, it becomes a TErreur whatever its class
  // was, and a sub-result without a message disappears.
  for (const IRef<IResultat>& Erreur : GetSousResultats()) {
    const String Message = Erreur->GetMessage();
    if (!Message.isEmpty()) TXMLUtils::AjouterNoeudTexte(Erreurs, u"Erreur"_s, Message);
  }
}

void TResultatEnvoiCourrier::LireDepuisXml(const IDOMElement& ANoeud) {
  // EcrireDansXml writes a Byte, so 0 to 255 comes back unchanged. The conversion keeps the low
  // eight bits of a larger number: 258 would give 2.
  FGenreUtilisateur = Byte(StrToInt(ANoeud.getAttribute(u"genreUtilisateur"_s)));
  FIdentUtilisateur = StrToInt(ANoeud.getAttribute(u"identUtilisateur"_s));
  // The children are recognised by name: their order does not matter, an unknown element is
  // skipped, and a missing one leaves its field as it was.
  for (const IDOMNode& Fils : ANoeud.childNodes()) {
    const String Nom = Fils.nodeName();
    if (Nom == u"Destinataires"_s) {
      for (const IDOMNode& Destinataire : Fils.childNodes())
        if (Destinataire.nodeName() == u"Destinataire"_s)
          FDestinataires.Inclure(TypeLoginOffusque::CreateHexa(TexteDuNoeud(Destinataire)).EnClair());
    } else if (Nom == u"Erreurs"_s) {
      for (const IDOMNode& Erreur : Fils.childNodes()) {
        if (Erreur.nodeName() != u"Erreur"_s) continue;
        // The try covers one message at a time, so the loop goes on with the next. The recipients
        // and the counts are read outside it, and a failure there reaches the caller.
        try {
          const String Message = TexteDuNoeud(Erreur);
          if (!Message.isEmpty()) Ajouter(TErreur::CreateMessage(Message));
        } catch (const Exception&) {
          // A message that cannot be read is left out; the run's counts still stand.
        }
      }
    } else if (Nom == u"NbSucces"_s) {
      FNombreSucces = NombreDuNoeud(Fils);
    } else if (Nom == u"NbEchec"_s) {
      FNombreEchecs = NombreDuNoeud(Fils);
    }
  }
}

bool TResultatEnvoiCourrier::GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) {
  // Both pointers handed out below are reached through this one base, which fixes the path of the
  // conversions. Any other IID is left to TImplemente.
  IEvenementJournal* const Evenement = static_cast<IEvenementEnvoiCourrierJournal*>(this);
  if (AIID == IEvenementJournal::IID)
    *AObjet = Evenement;
  else if (AIID == IFSSerialisableXml::IID)
    *AObjet = static_cast<IFSSerialisableXml*>(Evenement);
  else
    return TImplemente::GetInterfaceVirtuel(AIID, AObjet);
  // By the COM rule, a pointer handed out carries a reference that the caller will release. The
  // delegated case has already returned and does not pass here.
  _AddRef();
  return true;
}

void DeclarerMetaInfosResultatEnvoiMailServeur() {
  TResultatEnvoiMailServeur::DeclarerMetaInfoClasse();
  TResultatEnvoiCourrier::DeclarerMetaInfoClasse();
}
