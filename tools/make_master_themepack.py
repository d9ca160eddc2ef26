#!/usr/bin/env python3
"""Writes the master theme pack (Resources/themepacks/MasterThemePack.themepack) at build time.

The pack holds the template layouts of every product. It is never committed: its documents are
encrypted with the installation's cipher materials. The build runs this script, which runs the
developer program master_themepack_writer (built with the project, never installed) on the layout
table tools/master_layouts.csv; the writer builds the pack with the program's own theme-pack code.

    make_master_themepack.py --writer <master_themepack_writer> --table <csv> --output <file>

The writer runs with folders of its own (HOME, the XDG folders, TMPDIR) and the offscreen
platform, and writes next to the output first; the output is replaced only when it succeeded.
VELMORA_INSTALLATION_CONFIG, when set, is handed on (the cipher materials of that file are used).
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--writer", required=True)
    parser.add_argument("--table", required=True)
    parser.add_argument("--output", required=True)
    args = parser.parse_args()

    output = os.path.abspath(args.output)
    os.makedirs(os.path.dirname(output), exist_ok=True)
    partial = output + ".writing"
    root = tempfile.mkdtemp(prefix="velmora-master-")
    try:
        env = {key: value for key, value in os.environ.items() if not key.startswith("XDG_")}
        for name in ("home", "config", "data", "cache", "runtime", "tmp"):
            os.makedirs(os.path.join(root, name), mode=0o700)
        env.update({
            "HOME": os.path.join(root, "home"),
            "XDG_CONFIG_HOME": os.path.join(root, "config"),
            "XDG_DATA_HOME": os.path.join(root, "data"),
            "XDG_CACHE_HOME": os.path.join(root, "cache"),
            "XDG_RUNTIME_DIR": os.path.join(root, "runtime"),
            "TMPDIR": os.path.join(root, "tmp"),
            "QT_QPA_PLATFORM": "offscreen",
        })
        if os.path.exists(partial):
            os.remove(partial)
        result = subprocess.run([args.writer, "--table", os.path.abspath(args.table), "--output", partial],
                                env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True)
        if result.returncode != 0 or not os.path.isfile(partial):
            sys.stderr.write(result.stdout)
            sys.stderr.write("make_master_themepack.py: the writer failed (exit %d)\n" % result.returncode)
            if os.path.exists(partial):
                os.remove(partial)
            return 1
        os.replace(partial, output)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
