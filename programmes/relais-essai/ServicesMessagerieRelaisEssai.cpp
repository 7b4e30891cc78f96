/*
 * Serves mail profiles and a journal of past mail sends from an in-memory state read from JSON.
 * Profiles can be listed, added, changed and deleted; the sends come from the file and are only
 * turned into journal XML on request. One object answers for both services and works on the
 * caller's state, so profile changes last as long as that state. The requested failures and absent
 * services come from the pages' state, which is only read here. The interfaces and the event's
 * serialisation data are declared separately from the registration.
 */
#include "ServicesMessagerieRelaisEssai.h"

#include "LectureEtatRelaisEssai.h"
#include "messagerie/profils/ServiceApp_ProfilsMessagerie.h"
#include "messagerie/serveur/ResultatEnvoiMailServeur.h"
#include "messagerie/serveur/ServiceApp_EnvoiMailServeur.h"
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"
#include "objets/serialisation/ExceptionSerialisable.h"
#include "objets/serialisation/SerialisationXml.h"
#include "objets/xml/DomXml.h"
#include "objets/xml/XMLUtils.h"
#include "noyau/dates/HorlogeApplication.h"
#include "objets/serialisation/Resultat.h"
#include "plateforme/Format.h"

#include <QFile>

#include <algorithm>

namespace {

using namespace LectureEtatRelaisEssai;

// Builds a profile from one JSON object, starting from the defaults of TypeProfilMessagerie. The
// port goes through an Integer that begins with the default port, then is narrowed to the Word the
// configuration holds.
TypeProfilMessagerie LireProfil(const boost::json::object& AObjet) {
  TypeProfilMessagerie Profil;
  Lire(&AObjet, "Identifiant", Profil.Identifiant);
  Lire(&AObjet, "Nom", Profil.Nom);
  TypeConfigSmtp& Config = Profil.ConfigSmtp;
  Lire(&AObjet, "Serveur", Config.NomServeur);
  Integer Port = Config.PortTcpServeur;
  Lire(&AObjet, "Port", Port);
  Config.PortTcpServeur = Word(Port);
  Lire(&AObjet, "TLSImplicite", Config.TLSImplicite);
  // The presence of the key, not its content, turns authentication on. Without it,
  // AvecAuthentification keeps its default.
  if (AObjet.if_contains("Login")) {
    String Login;
    Lire(&AObjet, "Login", Login);
    Config.AvecAuthentification = true;
    Config.Identifiant.SetValeur(Login);
  }
  String MotDePasse;
  Lire(&AObjet, "MotDePasse", MotDePasse);
  Config.MotDePasse.SetValeur(MotDePasse);
  Config.Confirmes = true;
  // Runs after the fields of the file are in place, so that the completion works on the values
  // actually read.
  Config.CompleterValeursParDefaut();
  return Profil;
}

class TServicesMessagerieRelaisEssai final
    : public TImplemente<TObjetInterfacable, IServiceProfilsMessagerie, IServiceEnvoiMailServeur> {
  NORVIK_CLASSE(TServicesMessagerieRelaisEssai, TObjetInterfacable);

public:
  // Both references are kept, so AEtat and APages must outlive the object.
  TServicesMessagerieRelaisEssai(TEtatMessagerieRelaisEssai& AEtat, const TEtatPagesRelaisEssai& APages)
      : TImplemente(true), FEtat(AEtat), FPages(APages) {}

  TArrayProfilMessagerie RecupererListe() override {
    FPages.VerifierEchec(u"RecupererListe"_s);
    return FEtat.Profils;
  }
  void AjouterProfil(const TypeProfilMessagerie& AProfil) override {
    FPages.VerifierEchec(u"AjouterProfil"_s);
    // The name is checked before a number is taken, so a refused profile does not use up an
    // identifier.
    VerifierNomLibre(AProfil.Nom, {});
    TypeProfilMessagerie Profil = AProfil;
    // Any identifier sent by the console is replaced. With DernierIdentifiant at 4, the new
    // profile becomes "P5" and the counter stays at 5; numbers of deleted profiles are not given
    // out again.
    Profil.Identifiant = u"P"_s + String::number(++FEtat.DernierIdentifiant);
    FEtat.Profils.append(Profil);
  }
  void ModifierProfil(const String& AIdentifiant, const TypeProfilMessagerie& AProfil) override {
    FPages.VerifierEchec(u"ModifierProfil"_s);
    // An unknown identifier raises here, before the name is examined. The reference points into
    // the list and stays valid because nothing is added or removed before the two assignments,
    // which leave the identifier unchanged.
    TypeProfilMessagerie& Profil = Trouver(AIdentifiant);
    VerifierNomLibre(AProfil.Nom, AIdentifiant);
    Profil.Nom = AProfil.Nom;
    Profil.ConfigSmtp = AProfil.ConfigSmtp;
  }
  void SupprimerProfil(const String& AIdentifiant) override {
    FPages.VerifierEchec(u"SupprimerProfil"_s);
    const TypeProfilMessagerie& Profil = Trouver(AIdentifiant);
    // The comparison is by address, so just the entry found is removed, even if another one has
    // the same identifier.
    FEtat.Profils.removeIf([&](const TypeProfilMessagerie& AAutre) { return &AAutre == &Profil; });
  }

  TypeInfosEnvoiMailServeur GetInfosEnvoiMailServeur() override { return {}; }
  bool PermetEnvoi() override {
    FPages.VerifierEchec(u"PermetEnvoi"_s);
    return FEtat.PermetEnvoi;
  }
  // Written by the real event class, as the console reads it back.
  String GetJournal(std::span<const String> ACategories, Integer AIndiceJournal) override {
    FPages.VerifierEchec(u"GetJournal"_s);
    // Keeps a trace of each request that was not refused: categories HIST and SECURITE at index 0
    // are recorded as "HIST,SECURITE/0".
    FEtat.JournauxDemandes << QStringList(ACategories.begin(), ACategories.end()).join(u',') + u'/' +
                                  String::number(AIndiceJournal);
    const IDOMDocument Document = IDOMDocument::Nouveau();
    const IDOMElement Racine = Document.createElement(u"ROOT"_s);
    Document.appendChild(Racine);
    const IDOMNode Evenements = TXMLUtils::AjouterNoeudTexte(Racine, u"EVENTS"_s, String());
    // An empty category list means no filter, so the sends are included then as well as when HIST
    // is named.
    const bool Historique = ACategories.empty() ||
                            std::find(ACategories.begin(), ACategories.end(), u"HIST"_s) != ACategories.end();
    // All the sends are on the page of index 0. Another index, or a filter without HIST, gives a
    // well-formed document whose EVENTS element is empty.
    for (const TEnvoiRelaisEssai& Envoi :
         Historique&& AIndiceJournal == 0 ? FEtat.Envois : QList<TEnvoiRelaisEssai>()) {
      const IDOMNode Element = TXMLUtils::AjouterNoeudTexte(Evenements, u"EVENT"_s, String());
      TXMLUtils::AjouterNoeudTexte(Element, u"DATE"_s, DateTimeEnXsd(THorlogeApplication::Now(), true));
      // A single failure is enough for the error status: 5 successes and 1 failure give "2", and
      // "0" needs no failure at all.
      TXMLUtils::AjouterNoeudTexte(Element, u"STATUT"_s, Envoi.NombreEchecs ? u"2"_s : u"0"_s);
      TXMLUtils::AjouterNoeudTexte(Element, u"CATEGORIE"_s, u"HIST"_s);
      const IRef<TResultatEnvoiCourrier> Resultat = Creer<TResultatEnvoiCourrier>();
      Resultat->SetUtilisateur(Envoi.GenreUtilisateur, Envoi.IdentUtilisateur);
      Resultat->SetNombres(Envoi.NombreSucces, Envoi.NombreEchecs);
      for (const String& Destinataire : Envoi.Destinataires)
        Resultat->AjouterDestinataire(Destinataire);
      for (const String& Erreur : Envoi.Erreurs)
        Resultat->Ajouter(TErreur::CreateMessage(Erreur));
      // The result is complete before it is serialised, and it is passed as IEvenementJournal so
      // that it is written as a journal event inside this EVENT element.
      TFSSerialisationXml::SerialiserDansXml(IDOMElement::Depuis(Element), IRef<IEvenementJournal>(Resultat));
    }
    // Tells the console that no further page follows, in line with index 0 holding everything.
    TXMLUtils::AjouterNoeudTexte(Racine, u"JOURNALSUIVANT"_s, u"false"_s);
    return TXMLUtils::DocumentEnChaine(Document, false);
  }

private:
  // Returns a reference into the list, valid until profiles are added or removed. The comparison
  // is case-sensitive and the first match wins; it throws rather than return nothing.
  TypeProfilMessagerie& Trouver(const String& AIdentifiant) {
    for (TypeProfilMessagerie& Profil : FEtat.Profils)
      if (Profil.Identifiant == AIdentifiant) return Profil;
    throw EExceptionSerialisable(Format(RelaisEssai_RS_ProfilInconnu_S, {AIdentifiant}));
  }
  // Names are compared without regard to case, so "Bureau" and "BUREAU" clash. The profile named
  // by AIdentifiant is skipped, which lets a change keep its own name or alter only its case.
  void VerifierNomLibre(const String& ANom, const String& AIdentifiant) const {
    for (const TypeProfilMessagerie& Profil : FEtat.Profils)
      if (Profil.Identifiant != AIdentifiant && Profil.Nom.compare(ANom, Qt::CaseInsensitive) == 0)
        throw EExceptionSerialisable(Format(RelaisEssai_RS_ProfilExistant_S, {ANom}));
  }

  TEtatMessagerieRelaisEssai& FEtat;
  const TEtatPagesRelaisEssai& FPages;
};

}  // namespace

void LireEtatMessagerieRelaisEssai(const boost::json::object& ARacine, TEtatMessagerieRelaisEssai& AEtat) {
  const boost::json::object* const Messagerie = Objet(ARacine, "Messagerie");
  // Without a "Messagerie" section the state is left exactly as the caller passed it.
  if (!Messagerie) return;
  Lire(Messagerie, "PermetEnvoi", AEtat.PermetEnvoi);
  if (const boost::json::value* const Profils = Messagerie->if_contains("Profils"))
    for (const boost::json::value& Profil : Profils->as_array()) {
      AEtat.Profils << LireProfil(Profil.as_object());
      // The identifiers assigned later follow those of the file.
      const String& Identifiant = AEtat.Profils.constLast().Identifiant;
      // "P7" followed by "P3" leaves the counter at 7, so the next profile added is "P8". Text
      // that is not a number after the P converts to 0 and cannot lower the counter.
      if (Identifiant.startsWith(u'P'))
        AEtat.DernierIdentifiant = std::max(AEtat.DernierIdentifiant, Integer(Identifiant.mid(1).toInt()));
    }
  if (const boost::json::value* const Envois = Messagerie->if_contains("Envois"))
    for (const boost::json::value& Valeur : Envois->as_array()) {
      // Within this loop the local Objet hides the function of the same name used above.
      const boost::json::object& Objet = Valeur.as_object();
      TEnvoiRelaisEssai Envoi;
      Lire(&Objet, "GenreUtilisateur", Envoi.GenreUtilisateur);
      Lire(&Objet, "IdentUtilisateur", Envoi.IdentUtilisateur);
      Lire(&Objet, "Succes", Envoi.NombreSucces);
      Lire(&Objet, "Echecs", Envoi.NombreEchecs);
      Lire(&Objet, "Destinataires", Envoi.Destinataires);
      Lire(&Objet, "Erreurs", Envoi.Erreurs);
      AEtat.Envois << Envoi;
    }
}

TEtatMessagerieRelaisEssai LireEtatMessagerieRelaisEssai(const String& AFichier) {
  QFile Fichier(AFichier);
  if (!Fichier.open(QIODevice::ReadOnly))
    throw EConvertError(RelaisEssai_RS_EtatIllisible_SS, {AFichier, Fichier.errorString()});
  const QByteArray Texte = Fichier.readAll();
  TEtatMessagerieRelaisEssai Etat;
  try {
    const boost::json::value Racine = boost::json::parse(std::string_view(Texte.constData(), size_t(Texte.size())));
    LireEtatMessagerieRelaisEssai(Racine.as_object(), Etat);
  } catch (const std::exception& E) {
    // Covers both invalid JSON and values of the wrong kind, such as "Profils" not being an array,
    // and reports them with the file name.
    throw EConvertError(RelaisEssai_RS_EtatIllisible_SS, {AFichier, QString::fromUtf8(E.what())});
  }
  return Etat;
}

void DeclarerServicesMessagerieRelaisEssai() {
  DeclarerServiceInvocable<IServiceProfilsMessagerie>();
  DeclarerServiceInvocable<IServiceEnvoiMailServeur>();
  // The journal writes its events through XML serialisation, so the result class's meta
  // information is declared along with the interfaces.
  DeclarerMetaInfosResultatEnvoiMailServeur();
}

IRef<IInterface> CreerServicesMessagerieRelaisEssai(TEtatMessagerieRelaisEssai& AEtat,
                                                    const TEtatPagesRelaisEssai& APages) {
  // The returned reference keeps the service object alive, but not the two states it refers to.
  return IRef<IInterface>(Creer<TServicesMessagerieRelaisEssai>(AEtat, APages)->CommeInterface());
}

void RecenserServicesMessagerieRelaisEssai(const IRef<TInterlocuteur>& AServeur, TEtatMessagerieRelaisEssai& AEtat,
                                           const TEtatPagesRelaisEssai& APages, Cardinal ATypesDeClient) {
  // Both proxies share this object, so a service left out below does not affect the other.
  const IRef<IInterface> Services = CreerServicesMessagerieRelaisEssai(AEtat, APages);
  for (const TGUID& Guid : {IServiceProfilsMessagerie::IID, IServiceEnvoiMailServeur::IID}) {
    if (APages.EstAbsent(Guid)) continue;
    const auto Proxy =
        Creer<TProxyGeneriqueServiceInvocable>(ServiceInvocable(Guid).Description, ATypesDeClient, false, nullptr);
    Proxy->SetService(Services);
    AServeur->GetListeProxies().AjouterProxy(Proxy);
  }
}
