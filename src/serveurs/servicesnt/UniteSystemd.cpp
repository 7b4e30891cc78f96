/*
 * Turns a service definition into the text of a systemd unit and reads such a text back. On the
 * way out the name and the definition are checked first, then free texts go through Valeur and
 * command words through Mot; on the way in TexteValeur and Mots undo these two escapings. Both
 * directions share the key constants, so changing a key makes units already written unreadable for
 * that value. X-NorvikDescription= is also the mark by which the reader knows its own units.
 */
#include "serveurs/servicesnt/UniteSystemd.h"

#include <QRegularExpression>

inline constexpr TChaineRessource UniteSystemd_RS_Executable_S{
    u"Le service « %s » doit nommer son exécutable par un chemin absolu", u"UniteSystemd_RS_Executable_S"};

namespace {

constexpr char16_t CleDescription[] = u"X-NorvikDescription=";
constexpr char16_t CleTitre[] = u"Description=";
constexpr char16_t CleCommande[] = u"ExecStart=";
constexpr char16_t CleCompte[] = u"User=";
constexpr char16_t CleDependances[] = u"Requires=";

// A free text of the unit: specifiers doubled; a final backslash would join the next line.
String Valeur(const String& ATexte) {
  String Resultat = ATexte;
  Resultat.replace(u'%', u"%%"_s);
  if (Resultat.endsWith(u'\\')) Resultat += u' ';
  return Resultat;
}

// One word of ExecStart=, quoted; variables and specifiers doubled; a lone ";" would separate commands.
String Mot(const String& AMot) {
  if (AMot == u";"_s) return u"\\;"_s;
  String Resultat = AMot;
  // The backslash goes first: replaced after the quote, it would also double the one just put
  // before each quote. So a"b\c becomes "a\"b\\c" between its quotes, which Mots reads back as
  // a"b\c.
  Resultat.replace(u'\\', u"\\\\"_s).replace(u'"', u"\\\""_s).replace(u'%', u"%%"_s).replace(u'$', u"$$"_s);
  return u'"' + Resultat + u'"';
}

// The words of an ExecStart= written by Mot; nullopt for another form.
std::optional<QStringList> Mots(const String& ATexte) {
  QStringList Resultat;
  qsizetype I = 0;
  while (I < ATexte.size()) {
    if (ATexte[I] == u' ') {
      ++I;
    } else if (ATexte.mid(I, 2) == u"\\;"_s) {
      Resultat << u";"_s;
      I += 2;
    } else if (ATexte[I] == u'"') {
      String Courant;
      for (++I; I < ATexte.size() && ATexte[I] != u'"'; ++I) {
        // An escape is a pair whose second character is kept: %% gives % and \" gives a quote. An
        // escaped quote is thus consumed here and does not end the word.
        const bool Double = I + 1 < ATexte.size() && (ATexte[I] == u'%' || ATexte[I] == u'$' || ATexte[I] == u'\\');
        if (Double) ++I;
        Courant += ATexte[I];
      }
      // The text ended before the closing quote.
      if (I == ATexte.size()) return std::nullopt;
      ++I;
      Resultat << Courant;
    } else {
      return std::nullopt;
    }
  }
  return Resultat;
}

// Undoes Valeur: the trimming removes the space put after a final backslash, and "100%%" becomes
// "100%" again. Spaces around the original text are lost too.
String TexteValeur(const String& AValeur) {
  String Resultat = AValeur.trimmed();
  return Resultat.replace(u"%%"_s, u"%"_s);
}

}  // namespace

void VerifierNomUniteSystemd(const String& ANom) {
  static const QRegularExpression Forme(u"^[A-Za-z0-9_:\\-][A-Za-z0-9_.:\\-]{0,200}$"_s);
  if (!Forme.match(ANom).hasMatch()) throw EGestionServicesNT(GestionServicesNT_RS_Nom_S, {ANom});
}

String NomUniteSystemd(const String& ANom) {
  VerifierNomUniteSystemd(ANom);
  return ANom.contains(u'.') ? ANom : ANom + u".service"_s;
}

QByteArray TexteUniteSystemd(const TypeDefinitionServiceNT& ADefinition, bool AAvecCompte) {
  VerifierNomUniteSystemd(ADefinition.Nom);
  VerifierDefinitionServiceNT(ADefinition);
  if (!ADefinition.CheminExecutable.startsWith(u'/'))
    throw EGestionServicesNT(UniteSystemd_RS_Executable_S, {ADefinition.Nom});
  QStringList Dependances;
  // A dependency's name is checked like the service's own, so an incorrect one throws before any
  // text is built.
  for (const String& Dependance : ADefinition.Dependances)
    Dependances << NomUniteSystemd(Dependance);
  QStringList Commande{Mot(ADefinition.CheminExecutable)};
  for (const String& Argument : ADefinition.Arguments)
    Commande << Mot(Argument);
  const String Compte = ADefinition.Compte.isEmpty() ? String::fromUtf16(CompteServicesNorvik) : ADefinition.Compte;
  QStringList Lignes{u"[Unit]"_s, String::fromUtf16(CleTitre) + Valeur(ADefinition.Titre),
                     String::fromUtf16(CleDescription) + Valeur(ADefinition.Description)};
  // Requires= alone sets no order in systemd; After= with the same names makes this service start
  // after them.
  if (!Dependances.isEmpty())
    Lignes << String::fromUtf16(CleDependances) + Dependances.join(u' ') << u"After="_s + Dependances.join(u' ');
  // With these limits systemd gives up once three starts have been used within 1800 seconds;
  // RestartSec=60 below spaces the automatic ones by a minute.
  Lignes << u"StartLimitIntervalSec=1800"_s << u"StartLimitBurst=3"_s << String() << u"[Service]"_s << u"Type=notify"_s
         << String::fromUtf16(CleCommande) + Commande.join(u' ');
  if (AAvecCompte) Lignes << String::fromUtf16(CleCompte) + Valeur(Compte);
  Lignes << u"Restart=on-failure"_s << u"RestartSec=60"_s << u"RestartPreventExitStatus=100 101 102"_s << String()
         << u"[Install]"_s << u"WantedBy=multi-user.target"_s;
  return (Lignes.join(u'\n') + u'\n').toUtf8();
}

bool LireUniteSystemd(const String& ANom, const QByteArray& ATexte, TypeDefinitionServiceNT& ADefinition) {
  TypeDefinitionServiceNT Resultat;
  Resultat.Nom = ANom;
  bool Marque = false;
  std::optional<QStringList> Commande;
  for (const String& Ligne : QString::fromUtf8(ATexte).split(u'\n')) {
    const auto Apres = [&](const char16_t* ACle) { return Ligne.mid(QStringView(ACle).size()); };
    if (Ligne.startsWith(QStringView(CleDescription))) {
      Marque = true;
      Resultat.Description = TexteValeur(Apres(CleDescription));
    } else if (Ligne.startsWith(QStringView(CleTitre))) {
      Resultat.Titre = TexteValeur(Apres(CleTitre));
    } else if (Ligne.startsWith(QStringView(CleCompte))) {
      Resultat.Compte = TexteValeur(Apres(CleCompte));
    } else if (Ligne.startsWith(QStringView(CleDependances))) {
      // The suffix ".service" is 8 characters long: "base.service" gives back "base", while
      // "reseau.target" keeps its type, as NomUniteSystemd left it.
      for (const String& Dependance : Apres(CleDependances).split(u' ', Qt::SkipEmptyParts))
        Resultat.Dependances << (Dependance.endsWith(u".service"_s) ? Dependance.chopped(8) : Dependance);
    } else if (Ligne.startsWith(QStringView(CleCommande))) {
      Commande = Mots(Apres(CleCommande));
    }
  }
  // ADefinition is written only past this test, so a refused text leaves the caller's definition
  // as it was.
  if (!Marque || !Commande || Commande->isEmpty()) return false;
  Resultat.CheminExecutable = Commande->takeFirst();
  Resultat.Arguments = *Commande;
  ADefinition = Resultat;
  return true;
}
