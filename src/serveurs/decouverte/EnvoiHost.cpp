/*
 * Turns a server's identification record into XML and back. Serialiser creates the root and lets
 * Ecrire append the children, base class first; Deserialiser filters the bytes, loads the document
 * and hands its root to Lire, which follows the same nesting. Lire does not stop at a bad element
 * but gathers one verdict, so after a false result the record may be partly filled and should not
 * be used.
 */
#include "serveurs/decouverte/EnvoiHost.h"

#include "objets/xml/XMLUtils.h"
#include "plateforme/Exceptions.h"
#include "plateforme/NomsEnum.h"

namespace {

const String RacineHostServeur = u"HostServeur"_s;

// The text of the child element ANom; false when there is no such child.
bool LireTexte(const IDOMNode& ANoeud, const String& ANom, String& ATexte) {
  const IDOMNode Fils = TXMLUtils::SelectionnerNoeud(ANoeud, ANom);
  // A missing child leaves ATexte as it was; a caller that needs a fresh value clears or replaces
  // it itself.
  if (!Fils) return false;
  ATexte = TXMLUtils::ValeurTexte(Fils, String(), String());
  return true;
}

template <class E>
bool LireEnum(const IDOMNode& ANoeud, const String& ANom, const char* ANomType, E& AValeur) {
  String Texte;
  return LireTexte(ANoeud, ANom, Texte) && EnumDepuisNom(Texte, ANomType, AValeur);
}

// A decimal number from 0 to AMax.
bool LireNombre(const IDOMNode& ANoeud, const String& ANom, quint64 AMax, quint64& AValeur) {
  String Texte;
  if (!LireTexte(ANoeud, ANom, Texte)) return false;
  bool Ok = false;
  const quint64 Valeur = Texte.trimmed().toULongLong(&Ok, 10);
  // The limit lets callers narrow the result without losing bits: 70000 parses, but is refused for
  // a port limited to 65535, and AValeur keeps its former value.
  if (!Ok || Valeur > AMax) return false;
  AValeur = Valeur;
  return true;
}

}  // namespace

// Several kinds share one process kind: the six administration kinds all become
// GP_AdminClientControleur, so the conversion cannot be undone exactly.
TypeGenreProcess GenreProcessDepuisGenreApplication(TypeGenreApplicationNorvik AGenre) {
  using enum TypeGenreApplicationNorvik;
  switch (AGenre) {
  case GAN_Client: return TypeGenreProcess::GP_Client;
  case GAN_ServeurDonnees: return TypeGenreProcess::GP_Serveur;
  case GAN_Relais: return TypeGenreProcess::GP_Relais;
  case GAN_ServeurHttp: return TypeGenreProcess::GP_ServeurHttp;
  case GAN_Controleur: return TypeGenreProcess::GP_Controleur;
  case GAN_ServiceWeb: return TypeGenreProcess::GP_ServiceWeb;
  case GAN_AdminServeurDonnees:
  case GAN_AdminRelais:
  case GAN_AdminServeurHttp:
  case GAN_AdminControleur:
  case GAN_AdminServiceWeb:
  case GAN_AdminClientEchangeData: return TypeGenreProcess::GP_AdminClientControleur;
  case GAN_ClientEchangeData: return TypeGenreProcess::GP_ClientEchangeData;
  default: return TypeGenreProcess::GP_Inconnu;
  }
}

// Reverse of the mapping above, with a single choice where several kinds were merged:
// GAN_AdminRelais becomes GP_AdminClientControleur and comes back as GAN_AdminControleur.
TypeGenreApplicationNorvik GenreApplicationDepuisGenreProcess(TypeGenreProcess AGenre) {
  using enum TypeGenreProcess;
  switch (AGenre) {
  case GP_Controleur: return TypeGenreApplicationNorvik::GAN_Controleur;
  case GP_Serveur: return TypeGenreApplicationNorvik::GAN_ServeurDonnees;
  case GP_Client: return TypeGenreApplicationNorvik::GAN_Client;
  case GP_ServeurHttp: return TypeGenreApplicationNorvik::GAN_ServeurHttp;
  case GP_Relais: return TypeGenreApplicationNorvik::GAN_Relais;
  case GP_ServiceWeb: return TypeGenreApplicationNorvik::GAN_ServiceWeb;
  case GP_AdminClientControleur: return TypeGenreApplicationNorvik::GAN_AdminControleur;
  case GP_ClientEchangeData: return TypeGenreApplicationNorvik::GAN_ClientEchangeData;
  default: return TypeGenreApplicationNorvik::GAN_Indefini;
  }
}

void TEnvoiHost::Ecrire(const IDOMNode& AParent) const {
  TXMLUtils::AjouterNoeudTexte(AParent, u"GenreProduit"_s, NomDeEnum(GenreProduit));
  TXMLUtils::AjouterNoeudTexte(AParent, u"GenreApplication"_s, NomDeEnum(GenreApplication));
  // Derived from the application kind rather than stored; Lire looks at it only when
  // GenreApplication is absent.
  TXMLUtils::AjouterNoeudTexte(AParent, u"GenreProcess"_s,
                               NomDeEnum(GenreProcessDepuisGenreApplication(GenreApplication)));
  // One element per number, in order, since Lire rebuilds the version from the sequence of
  // elements alone.
  for (const Cardinal Numero : Version.Numeros)
    TXMLUtils::AjouterNoeudCard(AParent, u"NumeroVersion"_s, Numero);
  TXMLUtils::AjouterNoeudTexte(AParent, u"StrVersion"_s, StrVersion);
  TXMLUtils::AjouterNoeudTexte(AParent, u"PaysDistribution"_s, NomDeEnum(PaysDeDistribution));
  TXMLUtils::AjouterNoeudTexte(AParent, u"VersionWindows"_s, VersionWindows);
}

bool TEnvoiHost::Lire(const IDOMNode& ANoeud) {
  bool Resultat = LireEnum(ANoeud, u"GenreProduit"_s, "TypeProduitNorvik", GenreProduit);
  if (TXMLUtils::ExisteNoeud(ANoeud, u"GenreApplication"_s)) {
    // The read stands to the left of && so that it runs even after an earlier failure; the other
    // way round, the field would be skipped. The same order is kept in the reads below.
    Resultat = LireEnum(ANoeud, u"GenreApplication"_s, "TypeGenreApplicationNorvik", GenreApplication) && Resultat;
  } else {
    // Fallback for a record that carries only the process kind. If that is missing too, Process
    // stays GP_Inconnu, the kind becomes GAN_Indefini and the read fails.
    TypeGenreProcess Process = TypeGenreProcess::GP_Inconnu;
    Resultat = LireEnum(ANoeud, u"GenreProcess"_s, "TypeGenreProcess", Process) && Resultat;
    GenreApplication = GenreApplicationDepuisGenreProcess(Process);
  }
  QList<Cardinal> Numeros;
  for (const IDOMNode& Noeud : TXMLUtils::SelectionnerNoeuds(ANoeud, u"NumeroVersion"_s)) {
    bool Ok = false;
    // A number that does not parse is appended as 0, which keeps the later ones in their
    // positions, and fails the record. Having no such element at all does not fail it here.
    Numeros.append(TXMLUtils::ValeurTexte(Noeud, String(), String()).trimmed().toUInt(&Ok, 10));
    Resultat = Ok && Resultat;
  }
  Version = TypeVersion::CreerDepuisTableau(Numeros);
  LireTexte(ANoeud, u"StrVersion"_s, StrVersion);
  // Optional: without the element the country keeps its current value, FRANCE on a new record, but
  // an element that is present and unreadable fails the read.
  if (TXMLUtils::ExisteNoeud(ANoeud, u"PaysDistribution"_s))
    Resultat = LireEnum(ANoeud, u"PaysDistribution"_s, "TypePaysDistribution", PaysDeDistribution) && Resultat;
  VersionWindows.clear();
  LireTexte(ANoeud, u"VersionWindows"_s, VersionWindows);
  return Resultat;
}

void TEnvoiHostServeurAncien::Ecrire(const IDOMNode& AParent) const {
  TEnvoiHost::Ecrire(AParent);
  TXMLUtils::AjouterNoeudTexte(AParent, u"NomFichier"_s, NomFichier);
  TXMLUtils::AjouterNoeudTexte(AParent, u"Host"_s, Host);
  TXMLUtils::AjouterNoeudCard(AParent, u"PortTcp"_s, PortTCP);
  TXMLUtils::AjouterNoeudCard(AParent, u"IdentServeurDonnees"_s, IdentServeurDonnees);
  TXMLUtils::AjouterNoeudTexte(AParent, u"NomPlanning"_s, NomPlanning);
  TXMLUtils::AjouterNoeudTexte(AParent, u"IdentifiantBase"_s, IdentifiantBase);
  TXMLUtils::AjouterNoeudTexte(AParent, u"EstUneBaseClient"_s, EstUneBaseClient ? u"true"_s : u"false"_s);
  for (const String& Url : UrlsEspaces)
    TXMLUtils::AjouterNoeudTexte(AParent, u"UrlEspace"_s, Url);
}

bool TEnvoiHostServeurAncien::Lire(const IDOMNode& ANoeud) {
  bool Resultat = TEnvoiHost::Lire(ANoeud);
  Resultat = LireTexte(ANoeud, u"NomFichier"_s, NomFichier) && Resultat;
  Resultat = LireTexte(ANoeud, u"Host"_s, Host) && Resultat;
  quint64 Nombre = 0;
  // Nombre is shared by both numeric fields, and each uses it only after a successful read. The
  // limits match the widths of Word and Cardinal, so the casts lose nothing.
  if (LireNombre(ANoeud, u"PortTcp"_s, 0xFFFF, Nombre))
    PortTCP = static_cast<Word>(Nombre);
  else
    Resultat = false;
  if (LireNombre(ANoeud, u"IdentServeurDonnees"_s, 0xFFFFFFFF, Nombre))
    IdentServeurDonnees = static_cast<Cardinal>(Nombre);
  else
    Resultat = false;
  // A record without a planning name is still accepted and gets a placeholder text.
  if (!LireTexte(ANoeud, u"NomPlanning"_s, NomPlanning)) NomPlanning = u"???"_s;
  Resultat = LireTexte(ANoeud, u"IdentifiantBase"_s, IdentifiantBase) && Resultat;
  EstUneBaseClient = TXMLUtils::ValeurBool(ANoeud, u"EstUneBaseClient"_s, false);
  // Emptied first because the loop appends; reading twice into the same object would otherwise
  // pile up the addresses.
  UrlsEspaces.clear();
  for (const IDOMNode& Noeud : TXMLUtils::SelectionnerNoeuds(ANoeud, u"UrlEspace"_s))
    UrlsEspaces.append(TXMLUtils::ValeurTexte(Noeud, String(), String()));
  return Resultat;
}

bool TEnvoiHostServeurAncien::Deserialiser(const TBytes& APayload) {
  // Cheap tests on size and prefix, made before the XML parser sees bytes that came from the
  // network.
  if (APayload.size() <= 2 || APayload.size() > TailleMaxChargeDecouverte || !APayload.startsWith("<?")) return false;
  // Set as soon as the prefix fits, so it tells which form was recognised and not that the record
  // was read; only the return value tells that.
  VersionDeserialisation = TypeVersionHostServeur::VHS_HostServeur4;
  IDOMDocument Document;
  try {
    Document = IDOMDocument::DepuisOctets(APayload);
  } catch (const Exception&) {
    // A malformed document is an ordinary event on a network port, so the loading exception ends
    // as a plain refusal.
    return false;
  }
  const IDOMElement Racine = Document.documentElement();
  return Racine && Lire(Racine);
}

TBytes TEnvoiHostServeurAncien::Serialiser() const {
  const IDOMDocument Document = TXMLUtils::NouveauDocumentAvecRacine(RacineHostServeur);
  Ecrire(Document.documentElement());
  return TXMLUtils::DocumentEnChaine(Document, false).toUtf8();
}
