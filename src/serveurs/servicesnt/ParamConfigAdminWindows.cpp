#include "serveurs/servicesnt/ParamConfigAdminWindows.h"

#include "noyau/texte/Chaine.h"

#include <algorithm>
#include <array>
#include <utility>

inline constexpr TChaineRessource ParamConfigAdminWindows_RS_Booleen_S{
    u"« %s » n'est pas une valeur booléenne correcte", u"ParamConfigAdminWindows_RS_Booleen_S"};

namespace {

constexpr QChar Separateur = u';';
constexpr QChar Echappement = u'\\';
constexpr qsizetype NombreChamps = 20;
constexpr char16_t Etiquette[] = u"CAW3";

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
  return !AArgument.isEmpty() && std::all_of(AArgument.begin(), AArgument.end(), [](QChar C) {
    return C.isLetterOrNumber() || QStringView(u"-_./:=+,@{}\\").contains(C);
  });
}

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
    Mots << Mot + String(2 * Barres, u'\\') + u'"';
  }
  return Mots.join(u' ');
}

QStringList ArgumentsDeLaLigneDeCommande(const String& ALigne) {
  QStringList Arguments;
  String Courant;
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
      const bool AvantGuillemet = Fin < ALigne.size() && ALigne[Fin] == u'"';
      Courant += String(AvantGuillemet ? Barres / 2 : Barres, u'\\');
      I = Fin;
      // An odd count escapes the double quote; an even one leaves it to open or close.
      if (AvantGuillemet && Barres % 2 == 1) {
        Courant += u'"';
        ++I;
      }
    } else if (C == u'"') {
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

}  // namespace

String EncoderParamConfigAdminWindows(const TypeParamConfigAdminWindows& AParam) {
  using enum TypeAffichageConfigAdminWindows;
  const TypeParamGestionServiceWindows& Service = AParam.ServiceWindows;
  const int Affichages = (AParam.Affichages.Contient(cawServeurHttp) ? 1 : 0) |
                         (AParam.Affichages.Contient(cawServices) ? 2 : 0);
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
                           JoindreChainesEchappees(Service.Definition.Dependances, Separateur, Echappement)};
  return JoindreChainesEchappees(Champs, Separateur, Echappement);
}

TypeParamConfigAdminWindows DecoderParamConfigAdminWindows(const String& AChaine) {
  using enum TypeAffichageConfigAdminWindows;
  const QStringList Champs = DecouperChainesEchappees(AChaine, Separateur, Echappement);
  if (Champs.size() != NombreChamps || Champs[0] != QStringView(Etiquette)) Incorrect();
  TypeParamConfigAdminWindows Resultat;
  Resultat.ModeSilencieux = LireBooleen(Champs[1]);
  Resultat.SansMessageReussite = LireBooleen(Champs[2]);
  bool Lu = false;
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
  return Resultat;
}
