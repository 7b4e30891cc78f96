/*
 * Converts the mail profiles to their transport form and back. De and Vers both go through
 * CorrespondreProfil, which goes down into the SMTP settings and then the OAuth ones; its TSens
 * parameter sets the direction, and Lier calls the Copier overload that suits the types of the
 * field. The list conversions apply De or Vers to one profile after another. The expiry of the
 * access token is computed instead of copied: an absolute time in the settings, a time left in
 * transport.
 */
#include "messagerie/profils/ProfilsMessagerieDistants.h"

#include "noyau/dates/HorlogeApplication.h"

#include <algorithm>
#include <type_traits>

namespace {

// Keeps the two converting overloads of Copier to these types. The plain overload needs the same
// type on both sides, so any other mismatch between a field and its transport field stops the
// compilation instead of converting silently.
template <class T>
concept ValeurOffusquee = std::is_same_v<T, TypeLoginOffusque> || std::is_same_v<T, TypeMotDePasseOffusque>;

template <class T>
void Copier(const T& ASource, T& ADestination) {
  ADestination = ASource;
}
template <ValeurOffusquee T>
void Copier(const T& ASource, TypeValeurOffusqueeDistante& ADestination) {
  ADestination = TypeValeurOffusqueeDistante::De(ASource);
}
template <ValeurOffusquee T>
void Copier(const TypeValeurOffusqueeDistante& ASource, T& ADestination) {
  ADestination = ASource.Vers<T>();
}

// No server gives a token a year of life: a time left read from a relay, or a local expiry from any source,
// is bounded to that, so that the clock arithmetic cannot overflow.
constexpr Int64 DureeJetonMax = Int64{366} * 24 * 3600 * 1000;

// The bound holds on both sides: a token that expired ten years ago counts as expired for 366
// days, still negative and therefore still expired.
Int64 DureeJetonBornee(Int64 ADuree) { return std::clamp(ADuree, -DureeJetonMax, DureeJetonMax); }

Int64 DureeRestante(Int64 AExpiration, Int64 AMaintenant) {
  Int64 Duree = 0;
  // The subtraction itself may not fit: an expiry near the lowest Int64 minus a positive time
  // overflows, and the comparison then picks the bound with the right sign. In the ordinary case,
  // an expiry 3,600,000 ms after AMaintenant gives 3,600,000.
  if (__builtin_sub_overflow(AExpiration, AMaintenant, &Duree))
    return AExpiration < AMaintenant ? -DureeJetonMax : DureeJetonMax;
  return DureeJetonBornee(Duree);
}

// One direction of the correspondence: towards the transport form when sending, back from it when receiving.
template <bool AVersDistant>
struct TSens {
  static constexpr bool VersDistant = AVersDistant;
  template <class TLocal, class TDistant>
  static void Lier(TLocal& ALocal, TDistant& ADistant) {
    // The local side is the first argument in both directions; only the copy turns round. The
    // branch not taken must be dropped at compile time, since it would write to the const side.
    if constexpr (AVersDistant)
      Copier(ALocal, ADistant);
    else
      Copier(ADistant, ALocal);
  }
};

// Each field of a record beside its transport field, written once for both directions (the side read is
// const). The expiry travels as the time left, since each side reads its own clock, and only with tokens.
template <class S, class TLocal, class TDistant>
void CorrespondreOAuth(TLocal& AConfig, TDistant& ADistante) {
  // A field added to the settings needs its line here too, besides its place in the transport
  // record: without it the value is lost on the way and the receiver keeps the default.
  S::Lier(AConfig.Scenario, ADistante.Scenario);
  S::Lier(AConfig.IdClient, ADistante.IdClient);
  S::Lier(AConfig.SecretClient, ADistante.SecretClient);
  S::Lier(AConfig.PointTermAutorisation, ADistante.PointTermAutorisation);
  S::Lier(AConfig.PointTermJeton, ADistante.PointTermJeton);
  S::Lier(AConfig.PointTermPeripherique, ADistante.PointTermPeripherique);
  S::Lier(AConfig.Etendue, ADistante.Etendue);
  S::Lier(AConfig.Pkce, ADistante.Pkce);
  S::Lier(AConfig.AvecJetons, ADistante.AvecJetons);
  S::Lier(AConfig.JetonAcces, ADistante.JetonAcces);
  S::Lier(AConfig.JetonActualisation, ADistante.JetonActualisation);
  // Example: an expiry of 1,000,000 sent when the clock reads 400,000 travels as 600,000; a
  // receiver whose clock reads 900,000 stores 1,500,000, the same time left. Without tokens both
  // directions give 0, whatever value was there.
  if constexpr (S::VersDistant)
    ADistante.DureeRestanteJetonAcces =
        AConfig.AvecJetons ? DureeRestante(AConfig.ExpirationJetonAcces, THorlogeApplication::Maintenant()) : 0;
  else
    AConfig.ExpirationJetonAcces = ADistante.AvecJetons ? THorlogeApplication::Maintenant() +
                                                              DureeJetonBornee(ADistante.DureeRestanteJetonAcces)
                                                        : 0;
}

template <class S, class TLocal, class TDistant>
void CorrespondreSmtp(TLocal& AConfig, TDistant& ADistante) {
  S::Lier(AConfig.NomServeur, ADistante.NomServeur);
  S::Lier(AConfig.PortTcpServeur, ADistante.PortTcpServeur);
  S::Lier(AConfig.NomClient, ADistante.NomClient);
  S::Lier(AConfig.AvecAuthentification, ADistante.AvecAuthentification);
  S::Lier(AConfig.Identifiant, ADistante.Identifiant);
  S::Lier(AConfig.GenreAuthentification, ADistante.GenreAuthentification);
  S::Lier(AConfig.MotDePasse, ADistante.MotDePasse);
  // Copied whatever GenreAuthentification says, so OAuth settings that are filled in but not in
  // use survive the round trip.
  CorrespondreOAuth<S>(AConfig.ConfigOAuth, ADistante.ConfigOAuth);
  S::Lier(AConfig.TLSImplicite, ADistante.TLSImplicite);
  S::Lier(AConfig.SansChiffrement, ADistante.SansChiffrement);
  S::Lier(AConfig.AccepterAnciennesVersionsTLS, ADistante.AccepterAnciennesVersionsTLS);
  S::Lier(AConfig.TimeOut, ADistante.TimeOut);
  S::Lier(AConfig.Confirmes, ADistante.Confirmes);
}

template <class S, class TLocal, class TDistant>
void CorrespondreProfil(TLocal& AProfil, TDistant& ADistant) {
  S::Lier(AProfil.Identifiant, ADistant.Identifiant);
  S::Lier(AProfil.Nom, ADistant.Nom);
  CorrespondreSmtp<S>(AProfil.ConfigSmtp, ADistant.ConfigSmtp);
}

}  // namespace

TypeProfilMessagerieDistant TypeProfilMessagerieDistant::De(const TypeProfilMessagerie& AProfil) {
  TypeProfilMessagerieDistant Resultat;
  CorrespondreProfil<TSens<true>>(AProfil, Resultat);
  return Resultat;
}

TypeProfilMessagerie TypeProfilMessagerieDistant::Vers() const {
  TypeProfilMessagerie Resultat;
  CorrespondreProfil<TSens<false>>(Resultat, *this);
  return Resultat;
}

QList<TypeProfilMessagerieDistant> TConversion<TArrayProfilMessagerie>::VersStocke(
    const TArrayProfilMessagerie& AValeur) {
  QList<TypeProfilMessagerieDistant> Resultat;
  for (const TypeProfilMessagerie& Profil : AValeur)
    Resultat.append(TypeProfilMessagerieDistant::De(Profil));
  return Resultat;
}

TArrayProfilMessagerie TConversion<TArrayProfilMessagerie>::DepuisStocke(
    const QList<TypeProfilMessagerieDistant>& AValeur) {
  TArrayProfilMessagerie Resultat;
  for (const TypeProfilMessagerieDistant& Profil : AValeur)
    Resultat.append(Profil.Vers());
  return Resultat;
}
