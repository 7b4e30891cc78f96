/*
 * Turns an administration request into a single text and back, refusing a text whose form does not
 * hold. Encoding lists the fields in a fixed order and joins them with escapes; decoding splits
 * them again, checks their number and the tag, then reads each one by its index. Three fields
 * carry a format of their own inside that outer escaping: the executable's arguments as a command
 * line, the dependencies as a second escaped list, the proxy settings as JSON. Every refusal
 * leaves as an exception, so a caller gets a whole request or none. Each writer here has its
 * reader, and the two must change together.
 */
#include "serveurs/servicesnt/ParamConfigAdminWindows.h"

#include "http/proxy/Type_ProxiesHttp.h"
#include "noyau/texte/Chaine.h"
#include "plateforme/Format.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <utility>

inline constexpr TChaineRessource ParamConfigAdminWindows_RS_Booleen_S{
    u"« %s » n'est pas une valeur booléenne correcte", u"ParamConfigAdminWindows_RS_Booleen_S"};

// The texts from here to the last one are reasons, not whole messages: ProxyRefuse inserts them
// into ParamConfigAdminWindows_RS_ConfigProxy_S, hence the lower-case openings.
inline constexpr TChaineRessource ParamConfigAdminWindows_RS_ProxyPasObjet{u"ce n'est pas un objet JSON",
                                                                           u"ParamConfigAdminWindows_RS_ProxyPasObjet"};
inline constexpr TChaineRessource ParamConfigAdminWindows_RS_ProxyCleInconnue_S{
    u"la clé « %s » est inconnue", u"ParamConfigAdminWindows_RS_ProxyCleInconnue_S"};
inline constexpr TChaineRessource ParamConfigAdminWindows_RS_ProxyCleAbsente_S{
    u"la clé « %s » manque", u"ParamConfigAdminWindows_RS_ProxyCleAbsente_S"};
inline constexpr TChaineRessource ParamConfigAdminWindows_RS_ProxyType_S{
    u"la valeur de « %s » n'est pas du type attendu", u"ParamConfigAdminWindows_RS_ProxyType_S"};
inline constexpr TChaineRessource ParamConfigAdminWindows_RS_ProxyLongueur_SD{
    u"la valeur de « %0:s » dépasse %1:d caractères", u"ParamConfigAdminWindows_RS_ProxyLongueur_SD"};
// The 1 and 3 are plain text here; they must stay equal to the two WINHTTP_ACCESS_TYPE constants
// that LireConfigProxy accepts.
inline constexpr TChaineRessource ParamConfigAdminWindows_RS_ProxyGenre_D{
    u"le genre de configuration %d n'est ni « sans proxy » (1) ni « proxy nommé » (3)",
    u"ParamConfigAdminWindows_RS_ProxyGenre_D"};
inline constexpr TChaineRessource ParamConfigAdminWindows_RS_ProxyServeur_S{
    u"« %s » n'est pas un serveur proxy correct", u"ParamConfigAdminWindows_RS_ProxyServeur_S"};
inline constexpr TChaineRessource ParamConfigAdminWindows_RS_ProxyException_S{
    u"« %s » n'est pas un serveur en accès direct correct", u"ParamConfigAdminWindows_RS_ProxyException_S"};
inline constexpr TChaineRessource ParamConfigAdminWindows_RS_ProxyNommeSansServeur{
    u"un proxy nommé demande au moins un serveur", u"ParamConfigAdminWindows_RS_ProxyNommeSansServeur"};
inline constexpr TChaineRessource ParamConfigAdminWindows_RS_ProxySansProxyAvecServeurs{
    u"sans proxy, ni serveur ni serveur en accès direct n'est attendu",
    u"ParamConfigAdminWindows_RS_ProxySansProxyAvecServeurs"};

namespace {

constexpr QChar Separateur = u';';
constexpr QChar Echappement = u'\\';
// Must equal the number of entries in the list of EncoderParamConfigAdminWindows, or the decoder
// refuses every text the encoder writes.
constexpr qsizetype NombreChamps = 21;
// Compared first by the decoder. A change in the order or meaning of the fields needs another tag,
// since a text of the same length but another layout would otherwise be read into the wrong
// members.
constexpr char16_t Etiquette[] = u"CAW4";
// The three keys serve both writing and reading, and are also the names quoted in the refusals.
constexpr QStringView CleGenre = u"GenreConfig";
constexpr QStringView CleServeur = u"ServeurProxy";
constexpr QStringView CleExceptions = u"PasDeProxyPour";
// Far above any real list, far below what could hurt.
constexpr qsizetype LongueurMaxProxy = 2048;

// The position in this table is the numeric value of the action: NomAction and the decoder cast
// between the two. A name added or moved here without the same change in
// TypeGenreActionServiceWindows would turn one action into another.
constexpr std::array<const char16_t*, 7> NomsActions{u"GASW_Aucune",
                                                     u"GASW_Creation",
                                                     u"GASW_CreationDemarrage",
                                                     u"GASW_Suppression",
                                                     u"GASW_SuppressionServicesWindowsNorvik",
                                                     u"GASW_Demarrage",
                                                     u"GASW_Arret"};

String Booleen(bool AValeur) { return AValeur ? u"-1"_s : u"0"_s; }

// A decoded action that matches no name has no name either: it crosses again as one that nobody carries out.
String NomAction(TypeGenreActionServiceWindows AAction) {
  const auto Indice = static_cast<std::size_t>(AAction);
  return Indice < NomsActions.size() ? String::fromUtf16(NomsActions[Indice]) : String();
}

// Any number counts, zero being false and the rest true, so the "-1" that Booleen writes reads as
// true and so would "1". The words are tried only when the text is not a number; an empty text is
// neither and raises the exception.
bool LireBooleen(const String& ATexte) {
  bool Nombre = false;
  const qlonglong Valeur = ATexte.toLongLong(&Nombre);
  if (Nombre) return Valeur != 0;
  if (ATexte.compare(u"True"_s, Qt::CaseInsensitive) == 0) return true;
  if (ATexte.compare(u"False"_s, Qt::CaseInsensitive) == 0) return false;
  throw EConvertError(ParamConfigAdminWindows_RS_Booleen_S, {ATexte});
}

[[noreturn]] void Incorrect() { throw Exception(ParamConfigAdminWindows_RS_ParametreIncorrect); }

// The executable's arguments cross as one command line, read back as Windows reads one (CommandLineToArgvW):
// blanks separate the arguments outside double quotes, "\" escapes a double quote, and the backslashes before
// a double quote are doubled. An argument of letters, digits and "-_./:=+,@{}\" alone goes bare.
bool ArgumentSansGuillemets(const String& AArgument) {
  // The test for emptiness comes first because all_of accepts an empty range: an empty argument
  // written bare would vanish between two blanks, so it must go as a pair of quotes.
  return !AArgument.isEmpty() && std::all_of(AArgument.begin(), AArgument.end(), [](QChar C) {
    return C.isLetterOrNumber() || QStringView(u"-_./:=+,@{}\\").contains(C);
  });
}

// Backslashes are held back in Barres until the next character shows whether they need doubling.
// For example a"b becomes "a\"b", and a\"b becomes "a\\\"b": one backslash before the quote gives
// 2 * 1 + 1 = 3.
String LigneDeCommandeDesArguments(const QStringList& AArguments) {
  QStringList Mots;
  for (const String& Argument : AArguments) {
    if (ArgumentSansGuillemets(Argument)) {
      Mots << Argument;
      continue;
    }
    String Mot = u"\""_s;
    qsizetype Barres = 0;
    for (const QChar C : Argument) {
      if (C == u'\\') {
        ++Barres;
        continue;
      }
      Mot += String(C == u'"' ? 2 * Barres + 1 : Barres, u'\\') + C;
      Barres = 0;
    }
    // Backslashes that end the argument stand before the closing quote, so they are doubled: with
    // a single one, that quote would be read as a literal character and the next argument would
    // run into this one.
    Mots << Mot + String(2 * Barres, u'\\') + u'"';
  }
  return Mots.join(u' ');
}

QStringList ArgumentsDeLaLigneDeCommande(const String& ALigne) {
  QStringList Arguments;
  String Courant;
  // Tells an empty argument from no argument: a pair of quotes sets it while Courant stays empty,
  // so the blank after them, or the end of the text, still adds an entry.
  bool Commence = false;
  bool EntreGuillemets = false;
  for (qsizetype I = 0; I < ALigne.size();) {
    const QChar C = ALigne[I];
    if (!EntreGuillemets && (C == u' ' || C == u'\t')) {
      if (Commence) Arguments << std::exchange(Courant, {});
      Commence = false;
      ++I;
      continue;
    }
    Commence = true;
    if (C == u'\\') {
      qsizetype Fin = I;
      while (Fin < ALigne.size() && ALigne[Fin] == u'\\')
        ++Fin;
      const qsizetype Barres = Fin - I;
      // Only a run that touches a double quote is halved. Three backslashes and a quote give one
      // backslash and a literal quote; two and a quote give one backslash, and the quote is left
      // for the next turn; the backslashes of C:\dir stay as they are.
      const bool AvantGuillemet = Fin < ALigne.size() && ALigne[Fin] == u'"';
      Courant += String(AvantGuillemet ? Barres / 2 : Barres, u'\\');
      I = Fin;
      // An odd count escapes the double quote; an even one leaves it to open or close.
      if (AvantGuillemet && Barres % 2 == 1) {
        Courant += u'"';
        ++I;
      }
    } else if (C == u'"') {
      // Inside quotes, two double quotes in a row stand for one literal quote and the quoted part
      // goes on. The writer never relies on this form, as it escapes with a backslash.
      if (EntreGuillemets && I + 1 < ALigne.size() && ALigne[I + 1] == u'"') {
        Courant += u'"';
        I += 2;
      } else {
        EntreGuillemets = !EntreGuillemets;
        ++I;
      }
    } else {
      Courant += C;
      ++I;
    }
  }
  if (Commence) Arguments << Courant;
  return Arguments;
}

// Never returns, which lets the checks below run one after another without an else or a return
// value.
[[noreturn]] void ProxyRefuse(const String& AMotif) {
  throw Exception(ParamConfigAdminWindows_RS_ConfigProxy_S, {AMotif});
}

String TexteProxy(const QJsonObject& AObjet, QStringView ACle) {
  const QJsonValue Valeur = AObjet.value(ACle);
  if (!Valeur.isString()) ProxyRefuse(Format(ParamConfigAdminWindows_RS_ProxyType_S, {ACle.toString()}));
  const String Texte = Valeur.toString();
  // The length counts UTF-16 units: 2048 passes, 2049 is refused. It is tested before the lists
  // are split and matched.
  if (Texte.size() > LongueurMaxProxy)
    ProxyRefuse(Format(ParamConfigAdminWindows_RS_ProxyLongueur_SD, {ACle.toString(), LongueurMaxProxy}));
  return Texte;
}

// A scheme's entry ("http=", "https=" or none), then the server: a name or an address, IPv6 between brackets,
// perhaps after "http://" or "https://", perhaps followed by a port.
bool ServeurProxyCorrect(const TypeProxyHttp& AProxy) {
  // The only capture is the port. One to five digits pass the pattern, so 99999 gets this far and
  // is refused by the range test below, as is 0; without a port the capture is empty and the entry
  // is accepted.
  static const QRegularExpression Forme(u"^(?:https?://)?(?:[A-Za-z0-9._-]+|\\[[0-9A-Fa-f:.]+\\])(?::([0-9]{1,5}))?$"_s,
                                        QRegularExpression::CaseInsensitiveOption);
  if (!AProxy.Protocole.isEmpty() && AProxy.Protocole.compare(u"http"_s, Qt::CaseInsensitive) != 0 &&
      AProxy.Protocole.compare(u"https"_s, Qt::CaseInsensitive) != 0)
    return false;
  const QRegularExpressionMatch Correspondance = Forme.match(AProxy.Adresse);
  if (!Correspondance.hasMatch()) return false;
  const String Port = Correspondance.captured(1);
  return Port.isEmpty() || (Port.toUInt() >= 1 && Port.toUInt() <= 65535);
}

// Names, addresses and patterns with "*", and "<local>".
bool ExceptionCorrecte(const String& AException) {
  static const QRegularExpression Forme(u"^(?:<local>|[A-Za-z0-9.*_:\\[\\]-]+)$"_s,
                                        QRegularExpression::CaseInsensitiveOption);
  return Forme.match(AException).hasMatch();
}

// Writes exactly the three keys that LireConfigProxy demands, even when the two lists are empty,
// because a missing key is refused there.
String EcrireConfigProxy(const TypeInfoProxyHttp& AConfig) {
  const QJsonObject Objet{{CleGenre.toString(), static_cast<qint64>(AConfig.GenreConfig)},
                          {CleServeur.toString(), AConfig.ServeurProxy},
                          {CleExceptions.toString(), AConfig.PasDeProxyPour}};
  return String::fromUtf8(QJsonDocument(Objet).toJson(QJsonDocument::Compact));
}

// Goes from form to meaning: an object, no foreign key, no missing key, the types, then the
// agreement between the kind and the lists. A text that is not JSON gives a null document and is
// refused as not being an object.
TypeInfoProxyHttp LireConfigProxy(const String& ATexte) {
  const QJsonDocument Document = QJsonDocument::fromJson(ATexte.toUtf8());
  if (!Document.isObject()) ProxyRefuse(ParamConfigAdminWindows_RS_ProxyPasObjet.Chaine());
  const QJsonObject Objet = Document.object();
  for (const String& Cle : Objet.keys())
    if (Cle != CleGenre && Cle != CleServeur && Cle != CleExceptions)
      ProxyRefuse(Format(ParamConfigAdminWindows_RS_ProxyCleInconnue_S, {Cle}));
  for (const QStringView Cle : {CleGenre, CleServeur, CleExceptions})
    if (!Objet.contains(Cle)) ProxyRefuse(Format(ParamConfigAdminWindows_RS_ProxyCleAbsente_S, {Cle.toString()}));
  const QJsonValue Genre = Objet.value(CleGenre);
  // JSON has a single number type, so a whole value must be checked for: 1.5 has no integer form,
  // toInteger gives its default 0, and the two differ. 3.0 passes as 3.
  if (!Genre.isDouble() || Genre.toDouble() != static_cast<double>(Genre.toInteger()))
    ProxyRefuse(Format(ParamConfigAdminWindows_RS_ProxyType_S, {CleGenre.toString()}));
  TypeInfoProxyHttp Resultat;
  const qint64 LGenre = Genre.toInteger();
  if (LGenre != WINHTTP_ACCESS_TYPE_NO_PROXY && LGenre != WINHTTP_ACCESS_TYPE_NAMED_PROXY)
    ProxyRefuse(Format(ParamConfigAdminWindows_RS_ProxyGenre_D, {LGenre}));
  Resultat.GenreConfig = static_cast<Cardinal>(LGenre);
  Resultat.ServeurProxy = TexteProxy(Objet, CleServeur);
  Resultat.PasDeProxyPour = TexteProxy(Objet, CleExceptions);
  // Both lists are split only to be checked; the result keeps the texts as they were received.
  static const QRegularExpression Separateurs(u"[ ;]+"_s);
  const QStringList Exceptions = Resultat.PasDeProxyPour.split(Separateurs, Qt::SkipEmptyParts);
  const TypeTabProxiesHttp Serveurs = DecomposerListeProxies(Resultat.ServeurProxy);
  // This kind must come with two empty lists, so it returns before the demand for at least one
  // server, which holds for a named proxy alone.
  if (Resultat.GenreConfig == WINHTTP_ACCESS_TYPE_NO_PROXY) {
    if (!Serveurs.isEmpty() || !Exceptions.isEmpty())
      ProxyRefuse(ParamConfigAdminWindows_RS_ProxySansProxyAvecServeurs.Chaine());
    return Resultat;
  }
  if (Serveurs.isEmpty()) ProxyRefuse(ParamConfigAdminWindows_RS_ProxyNommeSansServeur.Chaine());
  for (const TypeProxyHttp& Serveur : Serveurs)
    if (!ServeurProxyCorrect(Serveur))
      ProxyRefuse(Format(ParamConfigAdminWindows_RS_ProxyServeur_S, {ProxyVersTexte(Serveur)}));
  for (const String& Exception : Exceptions)
    if (!ExceptionCorrecte(Exception)) ProxyRefuse(Format(ParamConfigAdminWindows_RS_ProxyException_S, {Exception}));
  return Resultat;
}

}  // namespace

String EncoderParamConfigAdminWindows(const TypeParamConfigAdminWindows& AParam) {
  using enum TypeAffichageConfigAdminWindows;
  const TypeParamGestionServiceWindows& Service = AParam.ServiceWindows;
  // One bit for each display, written as two hexadecimal digits: both together give 1 | 2 = 3,
  // hence "03". A new display needs a new bit here, its line in the decoder and a higher limit
  // there.
  const int Affichages = (AParam.Affichages.Contient(cawServeurHttp) ? 1 : 0) |
                         (AParam.Affichages.Contient(cawServices) ? 2 : 0);
  // The order is the format: the decoder reads these entries as Champs[0] to Champs[20]. The
  // dependencies are escaped twice, once as a list and once as a field, so "a" and "b" become a;b;
  // and then a\;b\; within the whole.
  const QStringList Champs{String::fromUtf16(Etiquette),
                           Booleen(AParam.ModeSilencieux),
                           Booleen(AParam.SansMessageReussite),
                           u"%1"_s.arg(Affichages, 2, 16, QChar(u'0')).toUpper(),
                           AParam.Titre,
                           Booleen(AParam.SignalementSvcMiseAJour),
                           AParam.DossierConfig,
                           Booleen(AParam.ChangerConfigHttpSysteme),
                           AParam.UrlAReserver,
                           AParam.FiltreReservations,
                           AParam.HotePourLiaisonSni,
                           NomAction(Service.Action),
                           Service.NomApplication,
                           Service.Definition.Nom,
                           Service.Definition.Titre,
                           Service.Definition.Description,
                           Service.Definition.CheminExecutable,
                           LigneDeCommandeDesArguments(Service.Definition.Arguments),
                           Service.CritereTitre,
                           JoindreChainesEchappees(Service.Definition.Dependances, Separateur, Echappement),
                           AParam.ChangerConfigHttpSysteme ? EcrireConfigProxy(AParam.ConfigProxySysteme) : String()};
  return JoindreChainesEchappees(Champs, Separateur, Echappement);
}

TypeParamConfigAdminWindows DecoderParamConfigAdminWindows(const String& AChaine) {
  using enum TypeAffichageConfigAdminWindows;
  const QStringList Champs = DecouperChainesEchappees(AChaine, Separateur, Echappement);
  // The size is tested before anything is indexed; every Champs[...] below relies on it.
  if (Champs.size() != NombreChamps || Champs[0] != QStringView(Etiquette)) Incorrect();
  TypeParamConfigAdminWindows Resultat;
  Resultat.ModeSilencieux = LireBooleen(Champs[1]);
  Resultat.SansMessageReussite = LireBooleen(Champs[2]);
  bool Lu = false;
  // Base 16, as written. Above 3 a bit would be set that no display here stands for, so the
  // request is refused rather than read in part.
  const uint Affichages = Champs[3].toUInt(&Lu, 16);
  if (!Lu || Affichages > 3) Incorrect();
  if (Affichages & 1) Resultat.Affichages.Include(cawServeurHttp);
  if (Affichages & 2) Resultat.Affichages.Include(cawServices);
  Resultat.Titre = Champs[4];
  Resultat.SignalementSvcMiseAJour = LireBooleen(Champs[5]);
  Resultat.DossierConfig = Champs[6];
  Resultat.ChangerConfigHttpSysteme = LireBooleen(Champs[7]);
  Resultat.UrlAReserver = Champs[8];
  Resultat.FiltreReservations = Champs[9];
  Resultat.HotePourLiaisonSni = Champs[10];
  TypeParamGestionServiceWindows& Service = Resultat.ServiceWindows;
  // A name that matches no action stays an action that nobody carries out.
  Service.Action = static_cast<TypeGenreActionServiceWindows>(NomsActions.size());
  // The comparison ignores case. An empty name, which NomAction writes for an unknown action,
  // matches nothing and leaves the value set above, so such a request decodes and encodes again
  // unchanged.
  for (std::size_t I = 0; I < NomsActions.size(); ++I)
    if (Champs[11].compare(QStringView(NomsActions[I]), Qt::CaseInsensitive) == 0)
      Service.Action = static_cast<TypeGenreActionServiceWindows>(I);
  Service.NomApplication = Champs[12];
  Service.Definition.Nom = Champs[13];
  Service.Definition.Titre = Champs[14];
  Service.Definition.Description = Champs[15];
  Service.Definition.CheminExecutable = Champs[16];
  Service.Definition.Arguments = ArgumentsDeLaLigneDeCommande(Champs[17]);
  Service.CritereTitre = Champs[18];
  Service.Definition.Dependances = DecouperChainesEchappees(Champs[19], Separateur, Echappement);
  // The last field and the flag must agree: settings are required when the change is asked for,
  // and a field filled in without the flag is refused rather than ignored.
  if (Resultat.ChangerConfigHttpSysteme)
    Resultat.ConfigProxySysteme = LireConfigProxy(Champs[20]);
  else if (!Champs[20].isEmpty())
    Incorrect();
  return Resultat;
}
