/*
 * Splits an http or https text into server, port, credentials, path and query, and writes such a
 * record back as text. Both setters go through Affecter, which reads the scheme and hands the rest
 * to Decomposer. These two report a refusal as a code and a message, and the setter turns it into
 * false or an exception.
 */
#include "http/url/Type_UrlDecomposee.h"

#include "http/client/ExceptionWinhttp.h"
#include "plateforme/Locale.h"
#include "securite/chiffrement/Hachage.h"

namespace {

constexpr Word PortHttp = 80;
constexpr Word PortHttps = 443;

// A zero Code means accepted, which is what returning {} gives.
struct TRefus {
  Cardinal Code = 0;
  String Texte;
};

// The scheme of the text as the record keeps it.
String LireProtocole(const String& AUrl) {
  if (AUrl.size() >= 5 && AnsiSameText(QStringView(AUrl).left(5), u"http:")) return u"http"_s;
  if (AUrl.size() >= 6 && AnsiSameText(QStringView(AUrl).left(6), u"https:")) return u"https"_s;
  qsizetype Fin = 0;
  // Only letters and digits count: localhost:8080 reads as the scheme "localhost" and is refused
  // later as not handled, while svn+ssh: stops at the plus sign and gives no scheme at all.
  while (Fin < AUrl.size() && (AUrl[Fin].isLetter() || AUrl[Fin].isDigit()))
    ++Fin;
  return Fin < AUrl.size() && AUrl[Fin] == u':' ? AUrl.left(Fin) : String();
}

// Cracks AUrl whose scheme AProtocole is http or https.
TRefus Decomposer(const String& AUrl, const String& AProtocole, TypeUrlDecomposee& AResultat) {
  const qsizetype DebutAutorite = AProtocole.size() + 3;
  if (QStringView(AUrl).mid(AProtocole.size() + 1, 2) != u"//")
    return {ERROR_WINHTTP_INVALID_URL, Format(UrlDecomposee_RS_SansBarres, {AProtocole})};
  qsizetype FinAutorite = DebutAutorite;
  while (FinAutorite < AUrl.size() && AUrl[FinAutorite] != u'/' && AUrl[FinAutorite] != u'?' &&
         AUrl[FinAutorite] != u'#')
    ++FinAutorite;
  QStringView Autorite = QStringView(AUrl).mid(DebutAutorite, FinAutorite - DebutAutorite);
  QStringView Identifiant;
  QStringView MotDePasse;
  // The last @ ends the credentials and the first colon splits them, so a password may hold both:
  // u:p@q:r@host gives "u", "p@q:r" and "host".
  if (const qsizetype Arobase = Autorite.lastIndexOf(u'@'); Arobase >= 0) {
    const QStringView Infos = Autorite.left(Arobase);
    const qsizetype DeuxPoints = Infos.indexOf(u':');
    Identifiant = DeuxPoints < 0 ? Infos : Infos.left(DeuxPoints);
    if (DeuxPoints >= 0) MotDePasse = Infos.mid(DeuxPoints + 1);
    Autorite = Autorite.mid(Arobase + 1);
  }
  // The port follows the last colon that is not inside the brackets of an IPv6 address.
  const qsizetype Crochet = Autorite.lastIndexOf(u']');
  const qsizetype DeuxPoints = Autorite.lastIndexOf(u':');
  // In [::1]:8080 the last colon (5) lies after the bracket (4), so a port follows; in [::1] it
  // lies before (2 against 4). Without either character both are -1 and there is no port.
  const bool AvecPort = DeuxPoints > Crochet;
  const QStringView Serveur = AvecPort ? Autorite.left(DeuxPoints) : Autorite;
  if (Serveur.isEmpty()) return {ERROR_WINHTTP_INVALID_URL, UrlDecomposee_RS_SansServeur};
  const bool Https = AProtocole == u"https";
  Word Port = Https ? PortHttps : PortHttp;
  if (AvecPort) {
    const QStringView TextePort = Autorite.mid(DeuxPoints + 1);
    // Five digits at most keep toUInt from overflowing, and 70000 is then caught by the range
    // test. A colon with nothing after it is refused too.
    bool Ok = TextePort.size() <= 5 && !TextePort.isEmpty();
    for (const QChar C : TextePort)
      Ok = Ok && C >= u'0' && C <= u'9';
    const uint Valeur = Ok ? TextePort.toUInt() : 0;
    if (!Ok || Valeur > 65535)
      return {ERROR_WINHTTP_INVALID_URL, Format(UrlDecomposee_RS_PortIncorrect, {TextePort.toString()})};
    Port = static_cast<Word>(Valeur);
  }
  qsizetype DebutExtra = FinAutorite;
  while (DebutExtra < AUrl.size() && AUrl[DebutExtra] != u'?' && AUrl[DebutExtra] != u'#')
    ++DebutExtra;
  // The fields are assigned only here, past the last refusal, so that a refused text leaves them
  // as they were.
  AResultat.Https = Https;
  AResultat.NomServeur = Serveur.toString();
  AResultat.PortTcp = Port;
  AResultat.Identifiant = Identifiant.toString();
  AResultat.MotDePasse = MotDePasse.toString();
  AResultat.ParamUrl = AUrl.mid(FinAutorite, DebutExtra - FinAutorite);
  AResultat.ExtraInfo = AUrl.mid(DebutExtra);
  return {};
}

TRefus Affecter(TypeUrlDecomposee& AUrlDecomposee, const String& AUrl) {
  // Set before any check, hence changed even by a refusal. Decomposer receives this same field by
  // reference as its scheme and must therefore not write to it.
  AUrlDecomposee.Protocole = LireProtocole(AUrl);
  if (AUrlDecomposee.Protocole.isEmpty()) return {ERROR_WINHTTP_UNRECOGNIZED_SCHEME, UrlDecomposee_RS_SansProtocole};
  if (AUrlDecomposee.Protocole != u"http" && AUrlDecomposee.Protocole != u"https")
    return {ERROR_WINHTTP_UNRECOGNIZED_SCHEME, Format(UrlDecomposee_RS_ProtocoleNonGere, {AUrlDecomposee.Protocole})};
  return Decomposer(AUrl, AUrlDecomposee.Protocole, AUrlDecomposee);
}

}  // namespace

TypeUrlDecomposee TypeUrlDecomposee::Create(const String& AUrlComplete) {
  TypeUrlDecomposee Resultat;
  Resultat.SetUrlComplete(AUrlComplete);
  return Resultat;
}

bool TypeUrlDecomposee::TrySetUrlComplete(const String& AUrl) { return Affecter(*this, AUrl).Code == 0; }

void TypeUrlDecomposee::SetUrlComplete(const String& AUrl) {
  const TRefus Refus = Affecter(*this, AUrl);
  if (Refus.Code != 0) throw EExceptionWinhttp(Refus.Code, u"WinHttpCrackUrl"_s, Refus.Texte);
}

bool TypeUrlDecomposee::TryGetUrlComplete(String& AUrl) const {
  AUrl.clear();
  if (NomServeur.isEmpty()) return false;
  AUrl = Https ? u"https://"_s : u"http://"_s;
  if (!Identifiant.isEmpty() || !MotDePasse.isEmpty())
    AUrl += Identifiant + (MotDePasse.isEmpty() ? String() : u':' + MotDePasse) + u'@';
  AUrl += NomServeur;
  // A port of 0, as in a default-built record, counts as not given and is left out like the
  // scheme's own: https with 443 writes none, https with 80 writes ":80".
  if (PortTcp != 0 && PortTcp != (Https ? PortHttps : PortHttp)) AUrl += u':' + String::number(PortTcp);
  AUrl += ParamUrl + ExtraInfo;
  return true;
}

String TypeUrlDecomposee::GetUrlComplete() const {
  String Resultat;
  if (!TryGetUrlComplete(Resultat))
    throw EExceptionWinhttp(ERROR_INVALID_PARAMETER, u"WinHttpCreateUrl"_s, UrlDecomposee_RS_SansServeur);
  return Resultat;
}

String TypeUrlDecomposee::AuthentificationBasique() const {
  if (Identifiant.isEmpty()) return {};
  return u"Authorization: Basic "_s + EncoderBase64Ansi(Identifiant + u':' + MotDePasse);
}
