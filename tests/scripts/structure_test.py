"""The structure check: include circles at every depth, loops of units, the layer order written in one list, and the thread
and count patterns it refuses."""
import importlib.machinery
import importlib.util
import pathlib
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / 'scripts' / 'structure'
_chargeur = importlib.machinery.SourceFileLoader('structure', str(SCRIPT))
_spec = importlib.util.spec_from_loader('structure', _chargeur)
structure = importlib.util.module_from_spec(_spec)
_chargeur.exec_module(structure)
Chemin = pathlib.PurePosixPath


def lien(fichier, inclus):
    fichier = Chemin(fichier)
    return fichier.parts[1], fichier.parts[2] if len(fichier.parts) > 3 else "", Chemin(inclus), fichier


class Cercles(unittest.TestCase):
    def test_profondeurs(self):
        cas = [
            # Two sub-folders of a sub-folder that include each other: unseen when only the first level counted.
            ([lien("src/listes/listes/a/X.cpp", "listes/listes/b/Y.h"), lien("src/listes/listes/b/Y.cpp", "listes/listes/a/X.h")],
             ["cercle d'inclusions dans src/listes/listes entre a, b :"]),
            # Deeper still, and through a third folder.
            ([lien("src/gui/l/m/a/X.h", "gui/l/m/b/Y.h"), lien("src/gui/l/m/b/Y.h", "gui/l/m/c/Z.h"),
              lien("src/gui/l/m/c/Z.h", "gui/l/m/a/X.h")],
             ["cercle d'inclusions dans src/gui/l/m entre a, b, c :"]),
            # The library's own files count at its level, as before.
            ([lien("src/gui/X.h", "gui/a/Y.h"), lien("src/gui/a/Y.h", "gui/X.h")],
             ["cercle d'inclusions dans src/gui entre (racine), a :"]),
            # A folder's own files below the library level count against its sub-folders too.
            ([lien("src/listes/listes/X.h", "listes/listes/a/X.h"), lien("src/listes/listes/a/X.h", "listes/listes/X.h")],
             ["cercle d'inclusions dans src/listes/listes entre (racine), a :"]),
            # One way only; other libraries.
            ([lien("src/listes/listes/a/X.cpp", "listes/listes/b/Y.h"), lien("src/listes/listes/a/X.h", "listes/listes/a/Z.h"),
              lien("src/listes/listes/a/X.h", "listes/listes/X.h"), lien("src/gui/a/X.h", "noyau/b/Y.h")], []),
        ]
        for liens, titres in cas:
            with self.subTest(liens=liens):
                fautes = structure.verifier_cercles(liens)
                self.assertEqual([faute for faute in fautes if not faute.startswith("  ")], titres)


class Boucles(unittest.TestCase):
    """A header and its source are one unit; a loop passes only inside an allowance, and an unused allowance fails."""
    FICHIERS = [Chemin(f"src/html/{nom}") for nom in
                ("A.h", "A.cpp", "B.h", "B.cpp", "C.h", "C.cpp", "D.h")]
    # A.cpp → B.h, B.h → A.h: a loop that only the sources make; C → B one way; D alone.
    LIENS = [lien("src/html/A.cpp", "html/B.h"), lien("src/html/B.h", "html/A.h"), lien("src/html/C.cpp", "html/B.h"),
             lien("src/html/A.cpp", "html/A.h")]

    def fautes(self, permises, liens=LIENS):
        ancienne = structure.BOUCLES_PERMISES
        structure.BOUCLES_PERMISES = permises
        try:
            return [faute for faute in structure.verifier_boucles(self.FICHIERS, liens) if not faute.startswith("  ")]
        finally:
            structure.BOUCLES_PERMISES = ancienne

    def test_boucles(self):
        autour = {"ab": ("raison", ["html/A", "html/B"])}
        plus_large = {"abc": ("raison", ["html/A", "html/B", "html/C"])}
        perimee = {"cd": ("raison", ["html/C", "html/D"])}
        ajout = self.LIENS + [lien("src/html/B.cpp", "html/C.h")]
        cas = [
            ({}, self.LIENS, ["boucle de 2 unités (en-tête et source comptés ensemble) : html/A, html/B :"]),
            (autour, self.LIENS, []),
            (plus_large, self.LIENS, []),
            # A unit that joins an allowed loop makes it a new one.
            (autour, ajout, ["boucle de 3 unités (en-tête et source comptés ensemble) : html/A, html/B, html/C :",
                             "BOUCLES_PERMISES (scripts/structure) : « ab » ne répond plus à aucune boucle ; la retirer"]),
            (autour | perimee, self.LIENS,
             ["BOUCLES_PERMISES (scripts/structure) : « cd » ne répond plus à aucune boucle ; la retirer"]),
        ]
        for permises, liens, attendues in cas:
            with self.subTest(permises=permises, liens=len(liens)):
                self.assertEqual(self.fautes(permises, liens), attendues)


class Dossier(unittest.TestCase):
    def setUp(self):
        self._dossier = tempfile.TemporaryDirectory()
        self.racine = pathlib.Path(self._dossier.name)
        self._ancienne = structure.RACINE
        structure.RACINE = self.racine

    def tearDown(self):
        structure.RACINE = self._ancienne
        self._dossier.cleanup()

    def ecrire(self, nom, texte):
        (self.racine / nom).parent.mkdir(parents=True, exist_ok=True)
        (self.racine / nom).write_text(texte, encoding="utf-8")
        return Chemin(nom)


class Motifs(Dossier):
    def test_refus_et_exceptions(self):
        cas = [
            ("src/a/V.h", "std::recursive_mutex FVerrou;", ["src/a/V.h:1 : mutex récursif"]),
            ("src/a/V.cpp", "QRecursiveMutex M;\n// Pris deux fois.\nstd::recursive_mutex* P = new std::recursive_mutex;",
             ["src/a/V.cpp:1 : mutex récursif", "src/a/V.cpp:3 : mutex récursif"]),
            ("src/a/V.cpp", "// Recursive: held around factories.\nstd::recursive_mutex* G;\nG = new std::recursive_mutex;", []),
            ("src/a/V.h", "// std::recursive_mutex FVerrou; in a comment", []),
            ("src/a/C.h", "  Integer _AddRef() override { return -1; }\n  Integer _Release() override {\n    return 1;\n  }",
             ["src/a/C.h:1 : compte de références factice", "src/a/C.h:2 : compte de références factice"]),
            ("src/noyau/modele/NonCompte.h", "  Integer _AddRef() final { return -1; }", []),
            ("src/a/C.h", "Integer _AddRef() override { return ++FCompte; }", []),
            ("src/a/F.h", "std::deque<std::function<void()>> FTravaux;\nQList<TClosure> FAutres;",
             ["src/a/F.h:1 : liste de closures à soi", "src/a/F.h:2 : liste de closures à soi"]),
            ("src/noyau/threads/FileClosures.h", "std::deque<TClosure> FPostees;", []),
            ("src/a/F.h", "QList<std::function<void(TCanvas&)>> FDessins;", []),
            ("tests/a/C.h", "Integer _AddRef() override { return 1; }", []),
        ]
        for nom, texte, debuts in cas:
            with self.subTest(nom=nom, texte=texte):
                fautes = structure.verifier_motifs([self.ecrire(nom, texte)])
                self.assertEqual([faute.split(" ;")[0] for faute in fautes], debuts)


class OrdreDesCouches(Dossier):
    def preparer(self, cmake, readme, modele):
        for nom in structure.COUCHES:
            (self.racine / "src" / nom).mkdir(parents=True)
        self.ecrire("CMakeLists.txt", "".join(f"add_subdirectory(src/{nom})\n" for nom in cmake))
        self.ecrire("README.md", "Les bibliothèques sont liées dans l'ordre des couches : " + ", ".join(readme) +
                    " ; une couche\nn'inclut jamais une couche supérieure.")
        self.ecrire("docs/modele-objet.md", "The libraries, lowest first: " + ",\n".join(modele) + ". A library")

    def test_accord_et_desaccords(self):
        couches = structure.COUCHES
        inverse = couches[:2][::-1] + couches[2:]
        cas = [
            ((couches, couches, couches), []),
            ((inverse, couches, couches), ["CMakeLists.txt"]),
            ((couches, inverse, couches), ["README.md"]),
            ((couches, couches, couches[:-1]), ["docs/modele-objet.md"]),
        ]
        for listes, fichiers in cas:
            with self.subTest(listes=listes):
                self.tearDown()
                self.setUp()
                self.preparer(*listes)
                self.assertEqual([faute.split(" ")[0] for faute in structure.verifier_ordre_couches()], fichiers)

    def test_bibliotheque_hors_liste(self):
        self.preparer(structure.COUCHES, structure.COUCHES, structure.COUCHES)
        (self.racine / "src" / "nouvelle").mkdir()
        self.assertIn("src/nouvelle/ : bibliothèque absente de COUCHES (scripts/structure)",
                      structure.verifier_ordre_couches())


if __name__ == '__main__':
    unittest.main()
