/*
 * Turns the replies of an OAuth2 server into typed records, or into an exception when they cannot
 * be used. The two functions that take a status check it first, then the media type and the JSON
 * form, and then pick out the members with small readers that return false when a value does not
 * suit. AnalyserJetons works on a bare body and reports failure by its result; LireReponseJetons
 * builds its exceptions on top of it.
 */
#include "courrier/oauth/LectureReponsesOAuth.h"

#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Format.h"

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>

#include <charconv>
#include <limits>

namespace {

const String TypeJson = u"application/json"_s;
constexpr Integer IntervalleParDefautMs = 5000;

// The returned pointer leads into AValeur, which the caller must keep alive and unchanged while
// using it. Bad syntax and a JSON value that is no object both give null.
const boost::json::object* Objet(const TBytes& ACorps, boost::json::value& AValeur) {
  boost::system::error_code Erreur;
  AValeur = boost::json::parse(std::string_view(ACorps.constData(), size_t(ACorps.size())), Erreur);
  return Erreur ? nullptr : AValeur.if_object();
}

// The text form must be a number to its last character: "3600" is read, "3600s" is refused, and so
// is the JSON number 3600.5. ASecondes is written only on success.
bool Secondes(const boost::json::value* AValeur, Int64& ASecondes) {
  if (AValeur == nullptr) return false;
  Int64 Lu = -1;
  if (AValeur->is_int64()) {
    Lu = AValeur->as_int64();
  } else if (AValeur->is_string()) {
    const boost::json::string& Texte = AValeur->as_string();
    const auto [Fin, Erreur] = std::from_chars(Texte.data(), Texte.data() + Texte.size(), Lu);
    if (Erreur != std::errc() || Fin != Texte.data() + Texte.size() || Texte.empty()) return false;
  } else {
    return false;
  }
  // Callers multiply by 1000 and add the clock, in milliseconds; this bound keeps that sum within
  // Int64. With the clock at 1700000000000, the largest lifetime accepted is 9223370336854775
  // seconds.
  if (Lu < 0 || Lu > (std::numeric_limits<Int64>::max() - THorlogeApplication::Maintenant()) / 1000) return false;
  ASecondes = Lu;
  return true;
}

bool Texte(const boost::json::object& AObjet, const char* ANom, String& ATexte) {
  const boost::json::value* Valeur = AObjet.if_contains(ANom);
  if (Valeur == nullptr || !Valeur->is_string()) return false;
  const boost::json::string& Chaine = Valeur->as_string();
  ATexte = QString::fromUtf8(Chaine.data(), qsizetype(Chaine.size()));
  return true;
}

[[noreturn]] void LeverManquant(const String& ANom, const TBytes& ACorps) {
  throw Exception(Format(LectureReponsesOAuth_RS_ParametreManquant.Chaine(), {ANom}) + u"\r\n"_s +
                  QString::fromUtf8(ACorps));
}

// The result refers to data inside AValeur, so the caller owns that value and must keep it as long
// as the reference.
const boost::json::object& VerifierReponse(const String& AStatut, const String& ATexteStatut,
                                           const String& ATypeContenu, const TBytes& ACorps,
                                           boost::json::value& AValeur) {
  if (AStatut != u"200"_s)
    throw Exception(Format(LectureReponsesOAuth_RS_Rejet.Chaine(), {AStatut, ATexteStatut}) + u"\r\n"_s +
                    QString::fromUtf8(ACorps));
  // A prefix test, so that parameters may follow, as in "application/json; charset=utf-8".
  if (!ATypeContenu.startsWith(TypeJson))
    throw Exception(Format(LectureReponsesOAuth_RS_TypeMedia.Chaine(), {ATypeContenu, TypeJson}));
  const boost::json::object* Resultat = Objet(ACorps, AValeur);
  if (Resultat == nullptr)
    throw Exception(LectureReponsesOAuth_RS_PasJson.Chaine() + u"\r\n"_s + QString::fromUtf8(ACorps));
  return *Resultat;
}

}  // namespace

bool AnalyserJetons(const TBytes& ACorps, TypeJetonsOAuth& AJetons, String& AManquant) {
  AManquant.clear();
  boost::json::value Valeur;
  const boost::json::object* LObjet = Objet(ACorps, Valeur);
  if (LObjet == nullptr) return false;
  TypeJetonsOAuth Jetons;
  // Absence is tested before the values are read, so that AManquant names the first missing
  // member; one that is present but unreadable fails below with AManquant empty.
  for (const char* Nom : {"access_token", "expires_in"})
    if (!LObjet->contains(Nom)) {
      AManquant = QString::fromLatin1(Nom);
      return false;
    }
  if (!Texte(*LObjet, "access_token", Jetons.JetonAcces) ||
      !Secondes(LObjet->if_contains("expires_in"), Jetons.DureeSecondes))
    return false;
  if (LObjet->contains("refresh_token") && !Texte(*LObjet, "refresh_token", Jetons.JetonActualisation)) return false;
  // Assigned only once everything has been read: on failure AJetons keeps its former content.
  AJetons = std::move(Jetons);
  return true;
}

TypeJetonsOAuth LireReponseJetons(const String& AStatut, const String& ATexteStatut, const String& ATypeContenu,
                                  const TBytes& ACorps, bool AActualisationObligatoire) {
  boost::json::value Valeur;
  // Called for its exceptions alone; AnalyserJetons parses the body again.
  VerifierReponse(AStatut, ATexteStatut, ATypeContenu, ACorps, Valeur);
  TypeJetonsOAuth Jetons;
  String Manquant;
  if (!AnalyserJetons(ACorps, Jetons, Manquant))
    LeverManquant(Manquant.isEmpty() ? u"access_token"_s : Manquant, ACorps);
  // A refresh token that is present but empty counts as missing here.
  if (AActualisationObligatoire && Jetons.JetonActualisation.isEmpty()) LeverManquant(u"refresh_token"_s, ACorps);
  return Jetons;
}

TypeReponsePeripherique LireReponsePeripherique(const String& AStatut, const String& ATexteStatut,
                                                const String& ATypeContenu, const TBytes& ACorps) {
  boost::json::value Valeur;
  const boost::json::object& LObjet = VerifierReponse(AStatut, ATexteStatut, ATypeContenu, ACorps, Valeur);
  TypeReponsePeripherique Reponse;
  if (!Texte(LObjet, "device_code", Reponse.CodeAppareil)) LeverManquant(u"device_code"_s, ACorps);
  if (!Texte(LObjet, "user_code", Reponse.CodeUtilisateur)) LeverManquant(u"user_code"_s, ACorps);
  // Either spelling is accepted, the first one winning when both are texts.
  if (!Texte(LObjet, "verification_uri", Reponse.UrlVerification) &&
      !Texte(LObjet, "verification_url", Reponse.UrlVerification))
    LeverManquant(u"verification_uri"_s, ACorps);
  // Optional: the results are not checked, and the field stays empty when neither spelling gives a
  // text.
  if (!Texte(LObjet, "verification_uri_complete", Reponse.UrlVerificationComplete))
    Texte(LObjet, "verification_url_complete", Reponse.UrlVerificationComplete);
  if (!Secondes(LObjet.if_contains("expires_in"), Reponse.DureeSecondes)) LeverManquant(u"expires_in"_s, ACorps);
  // Intervals from 1 to 3600 seconds are kept, which also bounds the conversion to Integer at
  // 3600000: 10 gives 10000, while 7200 or an unreadable value gives 5000.
  Int64 Intervalle = 0;
  // A zero interval would poll without pause.
  Reponse.IntervalleMs = Secondes(LObjet.if_contains("interval"), Intervalle) && Intervalle > 0 && Intervalle <= 3600
                             ? Integer(Intervalle * 1000)
                             : IntervalleParDefautMs;
  return Reponse;
}
