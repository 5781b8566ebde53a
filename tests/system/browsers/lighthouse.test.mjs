// Lighthouse judges the page as the suite's static server serves it, on a
// phone (its mobile preset) and on a desktop: accessibility and best
// practices are held at 100. Performance depends on the machine's load and
// is measured by bench/web/lighthouse.mjs, never asserted here.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { requireSite } from '../../../drivers/browsers/chromium.mjs';
import { runLighthouse } from '../../../drivers/browsers/lighthouse.mjs';
import { startStaticServer } from '../../../src/web/server/static-server.mjs';

describe('Lighthouse', () => {
  let server;
  before(async () => { server = await startStaticServer(requireSite()); });
  after(() => server.close());

  for (const preset of ['mobile', 'desktop']) {
    test(`${preset}: accessibility and best practices score 100`, async () => {
      const { scores, failures } = await runLighthouse(server.url, preset, ['accessibility', 'best-practices']);
      const failed = failures.map(({ id, title, value }) => `${id} (${title}${value ? `: ${value}` : ''})`).join(', ');
      assert.deepEqual(scores, { accessibility: 100, 'best-practices': 100 }, `failed audits: ${failed}`);
    });
  }
});
