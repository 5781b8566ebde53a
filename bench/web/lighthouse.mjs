// Lighthouse 12.2.3 on the built site in Debian's Chromium, behind two
// hosts, each in a process of its own (src/web/server/static-server.mjs):
// one as a real host serves it (compressed siblings, cache lifetimes) and
// one that compresses nothing, as simple hosts do. Every category's score
// for the mobile preset (a phone on slow 4G with a 4× slower CPU,
// simulated) and the desktop one, RUNS times each, with the audits that
// failed. Performance depends on the machine's load: the suite tests
// accessibility and best practices only (tests/system/browsers/lighthouse.test.mjs).
//
//   node bench/web/lighthouse.mjs [RUNS]    RUNS: runs of each preset behind each host (default 3)
import { requireSite } from '../../drivers/browsers/chromium.mjs';
import { runLighthouse } from '../../drivers/browsers/lighthouse.mjs';
import { startServerProcess } from '../../src/web/server/static-server.mjs';

const runs = Number(process.argv[2] ?? 3);
const hosts = [['compressing host', { compress: true }], ['host that compresses nothing', { compress: false }]];
for (const [host, options] of hosts) {
  const server = await startServerProcess([requireSite()], options);
  try {
    for (const preset of ['mobile', 'desktop']) {
      for (let run = 1; run <= runs; ++run) {
        const { scores, failures, metrics } = await runLighthouse(server.url, preset);
        const scoreText = Object.entries(scores).map(([category, score]) => `${category} ${score}`).join(', ');
        const metricText = Object.entries(metrics).map(([metric, value]) => `${metric} ${value}`).join(', ');
        console.log(`${host}, ${preset} ${run}: ${scoreText}\n  ${metricText}`);
        for (const { id, value } of failures)
          console.log(`  failed: ${id}${value ? ` (${value})` : ''}`);
      }
    }
  } finally {
    await server.close();
  }
}
