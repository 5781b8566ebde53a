"""Starts Orca as /usr/bin/orca does, with the same options, but under a
process name of its own: Orca stops or refuses to start beside any process
named "orca" of the same user, and the suite's screen reader must neither
stop a developer's own Orca nor be stopped by one."""

import runpy
import sys

launcher = runpy.run_path("/usr/bin/orca", run_name="orca_for_tests")
launcher["main"].__globals__.update(otherOrcas=lambda: [], setProcessName=lambda name: None)
sys.exit(launcher["main"]())
