#!/usr/bin/python3
"""The Debian packages as a packager meets them: cpack builds them from the build
folder into a temporary folder, their control data is checked (the game and its
architecture-independent data, the game depending on the data of its version),
and lintian --pedantic --display-info reads both. Any error or warning fails, and
so do the infos that mean the release build lost its hardening or the data went
back into the architecture-dependent package.

Exits 77 (skipped) when lintian is not installed.
"""
import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

# Infos that are faults of this build, not matters of taste.
FORBIDDEN_INFOS = ("hardening-no-relro", "hardening-no-bindnow", "hardening-no-fortify-functions",
                   "hardening-no-pie", "hardening-no-stackprotector", "arch-dep-package-has-big-usr-share")

failures = []


def check(condition, what, detail=""):
    if not condition:
        failures.append(what)
        print("FAILED: " + what + ("\n" + detail[-3000:] if detail else ""))
    return condition


def output(command):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    return result.returncode, result.stdout.decode("utf-8", "replace")


def field(deb, name):
    return output(["dpkg-deb", "-f", deb, name])[1].strip()


def files_of(deb):
    """The paths a package installs, without the leading "." ("/usr/games/pinvale")."""
    listing = output(["dpkg-deb", "-c", deb])[1].splitlines()
    return [line.split(None, 5)[5].split(" -> ")[0][1:] for line in listing if len(line.split(None, 5)) == 6]


def lintian_findings(text):
    """(severity, package, tag) for every line of lintian's report that is one."""
    found = []
    for line in text.splitlines():
        match = re.match(r"^([EWIPXCON]): ([^:\s]+)(?: \w+)?: (\S+)", line)
        if match:
            found.append(match.groups())
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True, help="the configured and built build folder")
    parser.add_argument("--version", required=True, help="the project's version")
    args = parser.parse_args()
    if not shutil.which("lintian"):
        print("lintian is not installed (tools/setup/debian-packages.txt lists it): skipped")
        return 77

    with tempfile.TemporaryDirectory(prefix="pinvale-debs-") as out:
        code, text = output(["cpack", "-G", "DEB", "-B", out, "--config",
                             os.path.join(args.build, "CPackConfig.cmake")])
        if not check(code == 0, "cpack -G DEB succeeds", text):
            return 1
        debs = sorted(glob.glob(os.path.join(out, "*.deb")))
        names = sorted(os.path.basename(d) for d in debs)
        arch = output(["dpkg", "--print-architecture"])[1].strip()
        game = os.path.join(out, "pinvale_%s_%s.deb" % (args.version, arch))
        data = os.path.join(out, "pinvale-data_%s_all.deb" % args.version)
        if not check(names == sorted([os.path.basename(game), os.path.basename(data)]),
                     "cpack makes exactly the game and its data package (made: %s)" % names):
            return 1

        # Control data: the game is architecture-dependent and needs its data at the
        # same version; the data is for every architecture and needs nothing.
        check(field(game, "Architecture") == arch, "pinvale is built for %s" % arch)
        check(field(data, "Architecture") == "all", "pinvale-data is Architecture: all")
        depends = [d.strip() for d in field(game, "Depends").split(",")]
        check("pinvale-data (= %s)" % args.version in depends,
              "pinvale depends on pinvale-data of its own version (Depends: %s)" % depends)
        check(any(d.startswith("libsdl2") for d in depends), "pinvale depends on the SDL2 library package")
        check(field(data, "Depends") == "", "pinvale-data depends on nothing")
        for deb in (game, data):
            check(field(deb, "Section") == "games", "%s is in section games" % os.path.basename(deb))

        # Which package holds what.
        game_files, data_files = files_of(game), files_of(data)
        check("/usr/games/pinvale" in game_files, "pinvale installs /usr/games/pinvale")
        check("/usr/share/man/man6/pinvale.6.gz" in game_files, "pinvale installs its manual page")
        check(not any(p.startswith("/usr/share/games/pinvale/") for p in game_files),
              "the game package holds none of the data")
        check("/usr/share/games/pinvale/texts/texts.xml" in data_files, "pinvale-data holds the texts")
        check(not any(p.startswith(("/usr/games/", "/usr/bin/")) for p in data_files),
              "the data package holds no executable")

        code, report = output(["lintian", "--pedantic", "--display-info", "--tag-display-limit", "0",
                               game, data])
        print("== lintian --pedantic --display-info")
        print(report.strip() or "(no findings)")
        findings = lintian_findings(report)
        bad = [f for f in findings if f[0] in ("E", "W")]
        check(not bad, "lintian reports no error or warning: %s" % bad)
        lost = [f for f in findings if f[2] in FORBIDDEN_INFOS]
        check(not lost, "lintian finds the hardening and the separate data in place: %s" % lost)
        check(code == 0, "lintian runs to its end without a failure (exit %d)" % code, report)

    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
