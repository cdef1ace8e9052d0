#!/usr/bin/python3
# Validates a SARIF log against the SARIF 2.1.0 JSON schema kept beside this script (the OASIS
# standard's sarif-schema-2.1.0.json, as published), with the URI and date formats checked
# where the validator can check them. Nothing is fetched: the schema refers only to itself.
#
#   validate-sarif.py LOG
#
# Exits 0 when the log is valid; otherwise prints each error with where it is and exits 1.
import json
import os
import sys

import jsonschema

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "sarif-schema-2.1.0.json"), encoding="utf-8") as f:
    schema = json.load(f)
with open(sys.argv[1], encoding="utf-8") as f:
    log = json.load(f)
validator = jsonschema.Draft4Validator(schema, format_checker=jsonschema.FormatChecker())
errors = sorted(validator.iter_errors(log), key=lambda e: list(e.absolute_path))
for error in errors:
    print("/".join(str(p) for p in error.absolute_path) + ": " + error.message)
sys.exit(1 if errors else 0)
