/*
 * Builds and expands paths, and works out the program's folder from the file of the executable or
 * of the module. The folder queries go through Cache, which keeps one record for each of the two
 * and has Init fill it on first use; InitDepuisFichier then splits the folder when it has the
 * development layout. The path helpers keep no state, but CheminAbsolu depends on the current
 * folder and DevelopperVariablesEnvironnement on the process environment.
 */
#include "noyau/fichiers/ZvPath.h"

#include "noyau/texte/Chaine.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>

namespace {

const String NomPlateforme = u"linux64"_s;

// An empty path becomes "/", the root, which is why CheminAbsolu tests for an empty base first.
String AvecSeparateurFinal(const String& AChemin) { return AChemin.endsWith(u'/') ? AChemin : AChemin + u'/'; }

String FichierExecutable() { return QFileInfo(u"/proc/self/exe"_s).canonicalFilePath(); }

// The file of the module holding this code; the main program's entry has an empty name.
String FichierModule() {
  Dl_info Infos;
  link_map* Lien = nullptr;
  if (dladdr1(reinterpret_cast<void*>(&GetRepertoireProgramme), &Infos, reinterpret_cast<void**>(&Lien),
              RTLD_DL_LINKMAP) == 0 ||
      Lien == nullptr || Lien->l_name == nullptr || *Lien->l_name == '\0')
    return FichierExecutable();
  return QFileInfo(String::fromLocal8Bit(Lien->l_name)).canonicalFilePath();
}

// Init runs at each call but computes only while Nom is empty; nothing locks the filling, so the
// first call must not race with another thread.
TypeNomEtPlateformeDossierBin& Cache(bool AExePrincipal) {
  static TypeNomEtPlateformeDossierBin ExePrincipal;
  static TypeNomEtPlateformeDossierBin Module;
  TypeNomEtPlateformeDossierBin& Enregistrement = AExePrincipal ? ExePrincipal : Module;
  Enregistrement.Init(AExePrincipal);
  return Enregistrement;
}

}  // namespace

String CheminAbsolu(const String& ABase, const String& AChemin, bool ADevelopper) {
  const String Chemin = (AChemin.startsWith(u'/') || ABase.isEmpty()) ? AChemin : AvecSeparateurFinal(ABase) + AChemin;
  if (!ADevelopper || Chemin.isEmpty()) return Chemin;
  String Developpe = QDir::cleanPath(QDir::current().absoluteFilePath(Chemin));
  // ".." above the root stays at the root.
  while (Developpe.startsWith(u"/.."_s) && (Developpe.size() == 3 || Developpe[3] == u'/'))
    Developpe.remove(0, 3);
  if (Developpe.isEmpty()) Developpe = u"/"_s;
  // cleanPath drops a final "/", so it is put back: "/a/b/../c/" gives "/a/c/".
  return (Chemin.endsWith(u'/') && Developpe != u"/"_s) ? Developpe + u'/' : Developpe;
}

String DossierCommun(const String& ACheminA, const String& ACheminB) {
  const String Prefixe = PrefixeCommun(AvecSeparateurFinal(ACheminA), AvecSeparateurFinal(ACheminB), true);
  // Cutting at the last "/" drops a half-matched name: "/a/bc" and "/a/bd" share "/a/b", which
  // gives "/a/".
  return Prefixe.left(Prefixe.lastIndexOf(u'/') + 1);
}

String DevelopperVariablesEnvironnement(const String& ATexte) {
  String Resultat;
  qsizetype Debut = 0;
  while (true) {
    const qsizetype Ouvrant = ATexte.indexOf(u'%', Debut);
    const qsizetype Fermant = Ouvrant < 0 ? -1 : ATexte.indexOf(u'%', Ouvrant + 1);
    if (Fermant < 0) break;
    const QByteArray Nom = ATexte.sliced(Ouvrant + 1, Fermant - Ouvrant - 1).toLocal8Bit();
    const char* Valeur = Nom.isEmpty() ? nullptr : std::getenv(Nom.constData());
    Resultat += QStringView(ATexte).sliced(Debut, Ouvrant - Debut);
    // With A undefined and B set to "x", "%A%B%" gives "%Ax". A variable set to an empty value is
    // replaced by nothing, and "%%" stays as it is.
    if (Valeur == nullptr) {
      // Left as written; its closing "%" may open the next name.
      Resultat += QStringView(ATexte).sliced(Ouvrant, Fermant - Ouvrant);
      Debut = Fermant;
    } else {
      Resultat += String::fromLocal8Bit(Valeur);
      Debut = Fermant + 1;
    }
  }
  Resultat += QStringView(ATexte).sliced(Debut);
  return Resultat;
}

void TypeNomEtPlateformeDossierBin::Init(bool AExePrincipal) {
  if (Nom.isEmpty()) InitDepuisFichier(AExePrincipal ? FichierExecutable() : FichierModule());
}

void TypeNomEtPlateformeDossierBin::InitDepuisFichier(const String& ANomFichier) {
  Nom = ANomFichier.left(ANomFichier.lastIndexOf(u'/') + 1);
  Plateforme.clear();
  Configuration.clear();
  const String FinPlateforme = u'/' + NomPlateforme + u'/';
  if (!Nom.endsWith(FinPlateforme, Qt::CaseInsensitive)) return;
  const String DossierConfiguration = Nom.left(Nom.size() - FinPlateforme.size() + 1);
  // Searching from -2 skips the final "/": in "/x/bin/Debug/" it finds the one before "Debug", so
  // Parent is "/x/bin/" and Configuration "Debug". When a check fails, Nom stays the file's own
  // folder and the other two stay empty.
  const qsizetype SeparateurParent = DossierConfiguration.lastIndexOf(u'/', -2);
  if (SeparateurParent < 0) return;
  const String Parent = DossierConfiguration.left(SeparateurParent + 1);
  if (!Parent.endsWith(u"/bin/"_s, Qt::CaseInsensitive)) return;
  Configuration = DossierConfiguration.sliced(SeparateurParent + 1, DossierConfiguration.size() - SeparateurParent - 2);
  Nom = Parent;
  Plateforme = NomPlateforme;
}

TypeNomEtPlateformeDossierBin GetNomEtPlateformeDossierBin(bool AExePrincipal) { return Cache(AExePrincipal); }

String GetRepertoireProgramme(bool AExePrincipal) { return Cache(AExePrincipal).Nom; }

String CheminSousDossierProgramme(const String& ASousDossier, bool AExePrincipal) {
  // Configuration is left out: "Data" gives "/x/bin/Data/linux64/" whichever configuration runs.
  const TypeNomEtPlateformeDossierBin& Dossier = Cache(AExePrincipal);
  String Chemin = Dossier.Nom;
  if (!ASousDossier.isEmpty()) Chemin += ASousDossier + u'/';
  if (!Dossier.Plateforme.isEmpty()) Chemin += Dossier.Plateforme + u'/';
  return Chemin;
}
