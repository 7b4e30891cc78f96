// The administration helper reached as the console reaches it: through pkexec, by another user, in a private
// mount and process namespace with its own system bus and polkitd, the helper's action installed there and
// the data root, the group list and polkit's rules replaced by the test's own. Without a rule that allows
// the action, nobody answers polkit's challenge: refused, nothing changed. With one, the helper runs as root.
#include "serveurs/servicesnt/ParamConfigAdminWindows.h"

#include "support/DossierTemporaire.h"
#include "plateforme/ProcessusEnfant.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The group that the namespace's group list adds for the product.
constexpr gid_t GroupeProduit = 4242;
// The script's status when the namespace cannot be built here.
constexpr int Indisponible = 77;

// $1 the helper, $2 the work folder, $3 1 for a rule that allows the action, $4 the request, then the
// helper's own arguments. Ends with pkexec's status; the processes it started end with the namespace. It runs
// under the namespace's first process: pkexec serves no caller whose parent is process 1.
constexpr char16_t Script[] = uR"(set -u
aide=$1; travail=$2; regle=$3; demande=$4; shift 4
polkitd=
for p in /usr/lib/polkit-1/polkitd /usr/libexec/polkitd /usr/lib/policykit-1/polkitd; do
  [ -x "$p" ] && polkitd=$p && break
done
[ -n "$polkitd" ] || { echo "polkitd introuvable" >&2; exit 77; }
mkdir -p "$travail/actions" "$travail/regles" "$travail/vide" "$travail/donnees" "$travail/dbus"
cp /usr/share/polkit-1/actions/*.policy "$travail/actions/" 2>/dev/null
cat > "$travail/actions/fr.norvik.aide-admin.policy" <<FIN
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE policyconfig PUBLIC "-//freedesktop//DTD PolicyKit Policy Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/PolicyKit/1/policyconfig.dtd">
<policyconfig>
  <action id="fr.norvik.aide-admin">
    <description>essai</description>
    <message>essai</message>
    <defaults>
      <allow_any>auth_admin_keep</allow_any>
      <allow_inactive>auth_admin_keep</allow_inactive>
      <allow_active>auth_admin_keep</allow_active>
    </defaults>
    <annotate key="org.freedesktop.policykit.exec.path">$aide</annotate>
  </action>
</policyconfig>
FIN
if [ "$regle" = 1 ]; then
  echo 'polkit.addRule(function(a, s) { if (a.id == "fr.norvik.aide-admin") return polkit.Result.YES; });' \
    > "$travail/regles/50-essai.rules"
fi
{ grep -v "^norvik:" /etc/group; echo "norvik:x:4242:"; } > "$travail/group"
# Empty mount points, made once on the machine when missing.
mkdir -p /run/dbus /var/lib/norvik
monter() {
  if [ "$1" = tmpfs ]; then mount -t tmpfs tmpfs "$2"; else mount --bind "$1" "$2"; fi \
    || { echo "montage impossible : $2" >&2; exit 77; }
}
monter tmpfs /run/dbus
monter "$travail/actions" /usr/share/polkit-1/actions
monter "$travail/regles" /etc/polkit-1/rules.d
monter "$travail/vide" /usr/share/polkit-1/rules.d
monter "$travail/group" /etc/group
monter "$travail/donnees" /var/lib/norvik
dbus-daemon --system --fork --nopidfile || { echo "bus système impossible" >&2; exit 77; }
"$polkitd" --no-debug > "$travail/polkitd.log" 2>&1 &
i=0
until dbus-send --system --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:org.freedesktop.PolicyKit1 2>/dev/null | grep -q true; do
  i=$((i+1)); [ $i -lt 100 ] || { echo "polkitd ne répond pas" >&2; exit 77; }; sleep 0.1
done
setpriv --reuid=65534 --regid=65534 --clear-groups pkexec "$aide" "$@" < "$demande"
)";

struct TReponse {
  int Code = -1;
  QString Sortie;
  QString Erreurs;
};

class TAideAdminPkexecEssai : public TEssaiDossierTemporaire {
protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "pkexec et polkitd ne s'essaient qu'en root (espaces de noms privés)";
    for (const char* Programme : {"pkexec", "dbus-daemon", "dbus-send", "setpriv", "unshare"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(Programme)).isEmpty())
        GTEST_SKIP() << Programme << " absent : scripts/install-deps l'installe";
  }

  // The request through pkexec, in a namespace of its own; the test's own folder holds what it changed.
  TReponse Demander(const QString& ATravail, bool ARegle, const QStringList& AArguments = {}) {
    TypeParamConfigAdminWindows Demande;
    Demande.DossierConfig = u"/var/lib/norvik/Commun"_s;
    QFile Fichier(Chemin(u"demande"_s));
    EXPECT_TRUE(Fichier.open(QIODevice::WriteOnly));
    Fichier.write(EncoderParamConfigAdminWindows(Demande).toUtf8());
    Fichier.close();
    TProcessusEnfant Processus;
    EXPECT_TRUE(Processus.Demarrer(
        u"unshare"_s,
        QStringList{u"--mount"_s, u"--propagation"_s, u"private"_s, u"--pid"_s, u"--fork"_s, u"--mount-proc"_s,
                    u"/bin/sh"_s, u"-c"_s, u"sh -c \"$0\" \"$@\"; exit $?"_s, QString::fromUtf16(Script), u"sh"_s,
                    QStringLiteral(AIDE_ADMIN), Chemin(ATravail), ARegle ? u"1"_s : u"0"_s, Fichier.fileName()} +
            AArguments))
        << Processus.Erreur().toStdString();
    EXPECT_TRUE(Processus.AttendreFin(60000));
    return {Processus.CodeSortie(), QString::fromUtf8(Processus.LireSortie()).trimmed(),
            QString::fromUtf8(Processus.LireErreurs()).trimmed()};
  }
};

}  // namespace

TEST_F(TAideAdminPkexecEssai, RefuseSansRegleExecuteEnRootAvecUne) {
  const TReponse Refus = Demander(u"sans-regle"_s, false);
  if (Refus.Code == Indisponible) GTEST_SKIP() << Refus.Erreurs.toStdString();
  EXPECT_NE(Refus.Code, 0) << Refus.Erreurs.toStdString();
  EXPECT_FALSE(Refus.Sortie.contains(u"Demande exécutée"_s));
  EXPECT_FALSE(QFileInfo::exists(Chemin(u"sans-regle/donnees/Commun"_s)));

  const TReponse Fait = Demander(u"avec-regle"_s, true);
  EXPECT_EQ(Fait.Code, 0) << Fait.Erreurs.toStdString();
  EXPECT_EQ(Fait.Sortie, u"Demande exécutée."_s);
  struct stat Etat {};
  ASSERT_EQ(::stat(QFile::encodeName(Chemin(u"avec-regle/donnees/Commun"_s)).constData(), &Etat), 0);
  EXPECT_EQ(Etat.st_uid, 0u) << "fait en root";
  EXPECT_EQ(Etat.st_gid, GroupeProduit);
  EXPECT_EQ(Etat.st_mode & 07777, 02770u);

  // The test configuration is root's own, never a caller's that pkexec raised.
  const TReponse Config = Demander(u"config"_s, true, {u"--config"_s, Chemin(u"demande"_s)});
  EXPECT_EQ(Config.Code, 3) << Config.Erreurs.toStdString();
  EXPECT_FALSE(QFileInfo::exists(Chemin(u"config/donnees/Commun"_s)));
}
