// Validates each .glb under the folder given; prints a line per file with problems and a total.
const fs = require('fs');
const path = require('path');
const validator = require('gltf-validator');

async function main(folder) {
  const files = fs.readdirSync(folder).filter((f) => f.endsWith('.glb') || f.endsWith('.gltf')).sort();
  let errors = 0, warnings = 0;
  for (const file of files) {
    const data = new Uint8Array(fs.readFileSync(path.join(folder, file)));
    const report = await validator.validateBytes(data, { uri: file, maxIssues: 50 });
    const issues = report.issues;
    errors += issues.numErrors;
    warnings += issues.numWarnings;
    if (issues.numErrors || issues.numWarnings) {
      console.log(`${file}: ${issues.numErrors} errors, ${issues.numWarnings} warnings`);
      for (const m of issues.messages.slice(0, 5)) console.log(`  ${m.code} ${m.pointer || ''} ${m.message}`);
    }
  }
  console.log(`${files.length} files, ${errors} errors, ${warnings} warnings`);
  if (files.length === 0 || errors > 0) process.exit(1);
}

main(process.argv[2]).catch((e) => { console.error(e); process.exit(2); });
