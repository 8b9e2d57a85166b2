/*
 * Supplies the script that keeps an open page up to date and the link that pins a refresh. The
 * script loads the status file about once a second; that file is expected to call epdRunStatus
 * with the refresh count and whether the run goes on. The reader's place is carried in the
 * address: #newest across a reload, #refresh-N for a pin.
 */
#include "page_follow.h"

#include "output_names.h"

namespace emulator {

// The id must keep the form that the script's pinned() matches and that the time line links to.
std::string pinLink(int number) {
  const std::string id = "refresh-" + std::to_string(number);
  return "<a class=\"pin\" href=\"#" + id + "\" title=\"keep this refresh in view\">pin</a>";
}

// The page must provide data-refreshes on its body, an element with the id run-state and sections
// of class refresh; data-next-page is set only where a next page exists. With 12 refreshes shown
// and a status of 13, a last page reloads, while a full page moves on only for a reader who
// follows a running program. Polling ends once the status says the run is over.
std::string followScript() {
  // The js delimiter is needed because the script itself contains a parenthesis followed by a
  // quote, which would end a plain raw string.
  return R"js(<script>
(function () {
  var shown = Number(document.body.getAttribute('data-refreshes'));
  var nextPage = document.body.getAttribute('data-next-page');
  var state = document.getElementById('run-state');
  var followMark = '#newest';
  function pinned() {
    var match = /^#refresh-(\d+)$/.exec(location.hash);
    return match ? match[1] : '';
  }
  function newest() {
    var all = document.querySelectorAll('section.refresh');
    return all.length ? all[all.length - 1] : null;
  }
  function newestInView() {
    var last = newest();
    return !last || last.getBoundingClientRect().top < window.innerHeight;
  }
  function showNewest() {
    var last = newest();
    if (last) last.scrollIntoView({block: 'start'});
  }
  // Carried in the address of the reload or of the next page: unlike the
  // tab's storage, an address reaches the next document before it runs.
  var followed = location.hash === followMark;
  if (followed) history.replaceState(null, '', location.pathname);
  window.epdFollowNewest = function () {
    history.replaceState(null, '', location.pathname);
    showNewest();
    return false;
  };
  var follow = ' <a href="#" onclick="return epdFollowNewest()">follow the newest</a>';
  function poll() {
    var script = document.createElement('script');
    script.src = ')js" +
         std::string(names::kStatus) + R"js(?' + Date.now();
    script.onload = function () { script.remove(); };
    script.onerror = function () { script.remove(); setTimeout(poll, 1000); };
    document.head.appendChild(script);
  }
  window.epdRunStatus = function (status) {
    var newer = status.refreshes > shown;
    var follows = !pinned() && newestInView();
    if (newer && (!nextPage || (status.running && follows))) {
      if (nextPage) {
        location.href = nextPage + followMark;
      } else {
        if (follows) history.replaceState(null, '', location.pathname + followMark);
        location.reload();
      }
      return;
    }
    var text = (status.running ? 'The program is running; ' : 'The run has ended; ') +
        (newer ? 'its later refreshes are on the next page.'
               : status.running ? 'this page shows each refresh as it comes.' : 'this is all of it.');
    if (pinned()) {
      text += ' Refresh ' + pinned() + ' is pinned: the page stays on it.' + follow;
    } else if (status.running && !follows) {
      text += ' You scrolled away from the newest refresh, so the page stays where you are.' +
          follow;
    }
    state.innerHTML = text;
    if (status.running) setTimeout(poll, 1000);
  };
  // Once the pictures have their sizes, so that the place scrolled to stays.
  window.addEventListener('load', function () {
    if (followed && !pinned()) showNewest();
    poll();
  });
})();
</script>
)js";
}

}  // namespace emulator
