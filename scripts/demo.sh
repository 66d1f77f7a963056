#!/usr/bin/env bash
# The main job on shipped example data: builds Dravina and runs a form
# difference analysis of male against female gorilla skulls (bootstrap test
# and confidence intervals, 1000 resamples each), with the estimation of the
# female sample. Reports and plots go to out/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo

mkdir -p out
dravina=build/src/dravina

$dravina estimate --input examples/gorf.xyz --output out/estimate-gorf.txt \
  --save-mean out/gorf-mean.xyz --save-sigma out/gorf-sigma.svcv --force --quiet

$dravina form --numerator examples/gorm.xyz --denominator examples/gorf.xyz \
  --output out/form-gorm-gorf.txt --bootstrap 1000 --ci 1000 --seed 20260101 \
  --save-fdm out/gorm-gorf.fdm --plots out/plots --force --quiet

echo "Form difference, male / female gorilla skulls (out/form-gorm-gorf.txt):"
grep -E '^(T statistic|Probability)' out/form-gorm-gorf.txt
echo "Reports, saved files and plots:"
ls -1 out out/plots | sed 's/^/  /'
